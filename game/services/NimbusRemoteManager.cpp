/*
 * Fetches a small experiment document and applies it. Start launches a coroutine that waits two
 * frames, then builds the loader and gives it a callback; Problems goes along as the check on a
 * document's text. The chosen document arrives in OnDocument, which extracts name and cohort
 * through Read, reports a named experiment and tells the loading managers last.
 */
#include "game/services/NimbusRemoteManager.h"

#include "engine/platform/Log.h"
#include "game/flow/JsonReader.h"
#include "game/services/EventDataManager.h"
#include "game/services/LoadingFlags.h"
#include "game/services/UtcClock.h"

namespace {

const char* const kName = "Experiment";

} // namespace

std::vector<std::string> NimbusRemoteManager::Problems(std::string_view text) {
    nlohmann::json document;
    std::string problem;
    if (!ParseJsonObject(text, document, problem)) {
        return {problem};
    }
    std::vector<std::string> problems;
    // Each key is tried on its own, so two keys of the wrong kind give two lines. A missing key
    // gives none.
    for (const char* key : {"experiment_name", "experiment_cohort"}) {
        try {
            std::string value;
            JsonReader(document, "").Read(key, value);
        } catch (const JsonFieldError& fault) {
            problems.push_back(fmt::format("key \"{}\": {}", key, fault.problem));
        }
    }
    return problems;
}

namespace {

// A string key of the document; a key of another kind is logged and read as "".
std::string ReadString(const nlohmann::json& document, const char* key, const std::string& source) {
    std::string value;
    try {
        JsonReader(document, "").Read(key, value);
    } catch (const JsonFieldError& fault) {
        engine::Log::Error("{}: key \"{}\": {}; using \"\"", source, key, fault.problem);
    }
    return value;
}

} // namespace

NimbusRemoteManager::NimbusRemoteManager(ServicesSettings settings) : settings(std::move(settings)) {}

NimbusRemoteManager::~NimbusRemoteManager() = default;

void NimbusRemoteManager::Start() {
    StartRoutine(Run());
}

engine::Routine NimbusRemoteManager::Run() {
    co_await engine::WaitFrames(2);
    if (settings.experimentUrl.empty()) {
        engine::Log::Info("{}: no URL is set, nothing is fetched", kName);
    } else {
        engine::Log::Info("Fetching data...");
    }
    // Kept as a member because the load can finish after this coroutine has ended.
    loader = std::make_unique<RemoteDocumentLoader>(RemoteDocumentSources{
        kName,
        settings.experimentUrl,
        {},
        settings.timeoutSeconds,
        settings.ExperimentCache(),
        settings.BundledExperiment(),
        Problems,
    });
    loader->Load([this](const RemoteDocument& document) { OnDocument(document); });
}

NimbusRemoteManager::Experiment NimbusRemoteManager::Read(std::string_view text, const std::string& source) {
    nlohmann::json parsed;
    std::string problem;
    if (!ParseJsonObject(text, parsed, problem)) {
        engine::Log::Error("{}: {}; using \"\"", source, problem);
        return {};
    }
    return {ReadString(parsed, "experiment_name", source), ReadString(parsed, "experiment_cohort", source)};
}

void NimbusRemoteManager::OnDocument(const RemoteDocument& document) {
    // The fetch result matters only when the document is not the remote one: a timeout logs one
    // error, a fetch that ended without a usable answer another, and then the fallback in use is
    // named.
    if (document.origin == RemoteOrigin::Remote) {
        engine::Log::Info("Remote data loaded and ready for use. Last fetch time {}.", UtcClock::Now());
    } else {
        if (document.timedOut) {
            engine::Log::Error("Retrieval hasn't finished.");
        } else if (document.fetched) {
            engine::Log::Error("{} was unsuccessful\n{}: {}", "FetchComplete", "LastFetchStatus", "Failure");
        }
        engine::Log::Info("{}: applying the {} values of {}", kName,
                          document.origin == RemoteOrigin::Cached ? "cached" : "default", document.source);
    }
    Experiment experiment = Read(document.text, std::string(kName) + " of " + document.source);
    // A missing name, one of the wrong kind and an empty one all end here alike: nothing is
    // reported, even when a cohort is given.
    if (!experiment.name.empty() && events != nullptr) {
        events->SetABCohort(experiment.name, experiment.cohort);
    }
    // Reached for each origin and with or without an experiment, so a loading screen is not left
    // waiting. The origin is stored before the flags are raised, so code that sees a flag can
    // already read it.
    origin = document.origin;
    applied = true;
    LoadingFlags::SetNimbusLoaded();
}
