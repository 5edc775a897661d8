/*
 * Reads service URLs and a timeout from a JSON settings file and derives the paths of the caches,
 * the event file and the bundled defaults. LoadFile passes the text to LoadText, which takes each
 * field separately, so one bad field does not cost the others. Values set afterwards win, so
 * command-line values have to be applied after loading.
 */
#include "game/services/ServicesSettings.h"

#include "engine/net/AtomicFile.h"
#include "engine/platform/Log.h"
#include "game/flow/JsonReader.h"

namespace {

bool IsHttpUrl(const std::string& url) {
    return url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Joining an empty folder with the relative path would point into the working directory; the empty
// path means "no file" instead.
std::filesystem::path InDataDir(const std::filesystem::path& dataDir, const char* relative) {
    return dataDir.empty() ? std::filesystem::path() : dataDir / relative;
}

} // namespace

std::filesystem::path ServicesSettings::DefaultFile(const std::filesystem::path& dataDir) {
    return dataDir / "settings.json";
}

void ServicesSettings::LoadFile(const std::filesystem::path& file) {
    if (std::optional<std::string> text = engine::AtomicFile::Read(file)) {
        LoadText(*text, file.string());
    }
}

void ServicesSettings::LoadText(std::string_view text, const std::string& source) {
    nlohmann::json document;
    std::string problem;
    if (!ParseJsonObject(text, document, problem)) {
        engine::Log::Error("{}: {}; the settings file is ignored", source, problem);
        return;
    }
    JsonReader reader(document, "");
    // Works on a copy that starts as the current URL, so an absent key changes nothing. Fail
    // leaves by an exception, which skips the assignment and keeps the old URL.
    auto readUrl = [&](const char* key, std::string& url) {
        std::string value = url;
        try {
            reader.Read(key, value);
            if (!IsHttpUrl(value)) {
                reader.Fail(key, "expected an http:// or https:// URL or \"\", got \"" +
                                     engine::Log::Printable(value.substr(0, 40)) + "\"");
            }
            url = value;
        } catch (const JsonFieldError& fault) {
            engine::Log::Error("{}: {}: {}", source, fault.field, fault.problem);
        }
    };
    readUrl("remote-config-url", remoteConfigUrl);
    readUrl("experiment-url", experimentUrl);
    readUrl("analytics-url", analyticsUrl);
    try {
        float seconds = static_cast<float>(timeoutSeconds);
        reader.Read("timeout-seconds", seconds);
        // Both bounds are allowed. A value of 0.05 is refused and a timeout of 3.0 stays in force.
        if (seconds < 0.1f || seconds > 60.0f) {
            reader.Fail("timeout-seconds", "expected seconds from 0.1 to 60, got " + std::to_string(seconds));
        }
        timeoutSeconds = seconds;
    } catch (const JsonFieldError& fault) {
        engine::Log::Error("{}: {}: {}", source, fault.field, fault.problem);
    }
}

std::filesystem::path ServicesSettings::RemoteConfigCache() const {
    return InDataDir(dataDir, "remote/config.json");
}

std::filesystem::path ServicesSettings::ExperimentCache() const {
    return InDataDir(dataDir, "remote/experiment.json");
}

std::filesystem::path ServicesSettings::AnalyticsFile() const {
    return InDataDir(dataDir, "analytics/events.jsonl");
}

std::filesystem::path ServicesSettings::BundledRemoteConfig() const {
    return assetsDir / "remote" / "default_config.json";
}

std::filesystem::path ServicesSettings::BundledExperiment() const {
    return assetsDir / "remote" / "default_experiment.json";
}
