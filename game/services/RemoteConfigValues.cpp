/*
 * Maps the keys of the remote configuration document onto the fields of RemoteConfigValues.
 * ReadKeys holds the one list of keys, and both entry points run it over the parsed document: Read
 * keeps the values and logs malformed keys, Problems keeps the faults and drops the values. A
 * malformed key costs only itself, while text that is not a JSON object ends either one before a
 * key is read.
 */
#include "game/services/RemoteConfigValues.h"

#include "engine/platform/Log.h"
#include "game/flow/JsonReader.h"

#include <functional>
#include <vector>

namespace {

// Reads the keys of one document, logging each malformed key (or, given `problems`, adding it there) and
// keeping its absent-key value.
class KeyReader {
public:
    // Holds the document by reference and the source as a view, so both must outlive the reader;
    // the callers here use it within one statement.
    KeyReader(const nlohmann::json& document, std::string_view source,
              std::vector<std::string>* problems = nullptr)
        : document(document), source(source), problems(problems) {}

    void Bool(const char* key, bool& value) const {
        Scalar(key, value ? "true" : "false", [&] { JsonReader(document, "").Read(key, value); });
    }
    void Int(const char* key, int& value) const {
        // The present value is turned into text before the read, so the log can name what stays in
        // force: a field holding 5 gives "using 5".
        Scalar(key, std::to_string(value), [&] { JsonReader(document, "").Read(key, value); });
    }
    // A JSON payload read by T::FromJson, from an object or from a string holding one.
    template <typename T> void Payload(const char* key, T& value) const {
        auto item = document.find(key);
        if (item == document.end()) {
            return;
        }
        // An object is written back to text and a string is unwrapped, so both forms of a payload
        // reach FromJson the same way.
        std::string text = item->is_string() ? item->get<std::string>() : item->dump();
        std::string problem;
        std::optional<T> read;
        if (item->is_object() || item->is_string()) {
            read = T::FromJson(text, &problem);
        } else {
            // Lists, numbers, booleans and null end here; the quoted text is cut at 40 bytes to
            // keep the message short.
            problem = "expected a JSON object, got " + text.substr(0, 40);
        }
        // Replaced whole or not at all: one bad field inside the payload leaves `value` as it was.
        if (read) {
            value = std::move(*read);
        } else {
            Malformed(key, problem, "{}");
        }
    }
    // Any JSON value, kept as its text (a string value as the string itself).
    void Text(const char* key, std::string& value) const {
        if (auto item = document.find(key); item != document.end()) {
            // No kind is malformed here: the number 5 is kept as "5" and null as "null".
            value = item->is_string() ? item->get<std::string>() : item->dump();
        }
    }

private:
    void Scalar(const char* key, const std::string& fallback, const std::function<void()>& read) const {
        // The fault stops here, so ReadKeys goes on to the next key.
        try {
            read();
        } catch (const JsonFieldError& fault) {
            Malformed(key, fault.problem, fallback);
        }
    }
    void Malformed(const char* key, const std::string& problem, const std::string& fallback) const {
        // With a collector nothing is logged, and source and fallback go unused, which is why
        // Problems can pass an empty source.
        if (problems != nullptr) {
            problems->push_back(fmt::format("key \"{}\": {}", key, problem));
        } else {
            engine::Log::Error("{}: key \"{}\": {}; using {}", source, key, problem, fallback);
        }
    }

    const nlohmann::json& document;
    std::string_view source;
    std::vector<std::string>* problems;
};

// Every key of the document into `values`, through `keys`.
void ReadKeys(const KeyReader& keys, RemoteConfigValues& values) {
    // A key added to this list is both read and checked; one read elsewhere would be missed by
    // Problems.
    keys.Bool("inter_active", values.interActive);
    keys.Int("inter_start_level", values.interStartLevel);
    keys.Int("inter_cooldown", values.interCooldown);
    keys.Int("freeze_time_price", values.FreezeTimePrice);
    keys.Int("passanger_booster_price", values.PassangerBoosterPrice);
    keys.Int("level_failed_add_extra_time", values.levelFailedAddExtraTime);
    keys.Int("freeze_time_booster_value", values.FreezeTimeBoosterValue);
    keys.Bool("combo_active", values.IsComboFeatureActive);
    keys.Int("combo_bus_count", values.MinComboCount);
    keys.Payload("shop_data", values.shopData);
    keys.Payload("level_failed_values", values.levelFailedData);
    keys.Text("privacy_policy_button_link", values.PrivacyPolicyURL);
    keys.Payload("level_data", values.LevelData);
    keys.Payload("features_unlock", values.FeaturesData);
    keys.Int("time_booster_seconds", values.TimeBoosterSeconds);
}

} // namespace

std::optional<RemoteConfigValues> RemoteConfigValues::Read(std::string_view text, std::string_view source,
                                                           std::string* error) {
    nlohmann::json document;
    std::string problem;
    if (!ParseJsonObject(text, document, problem)) {
        if (error != nullptr) {
            *error = problem;
        }
        return std::nullopt;
    }
    // Starts from the struct's defaults, which absent keys keep.
    RemoteConfigValues values;
    ReadKeys(KeyReader(document, source), values);
    return values;
}

std::vector<std::string> RemoteConfigValues::Problems(std::string_view text) {
    nlohmann::json document;
    std::string problem;
    if (!ParseJsonObject(text, document, problem)) {
        return {problem};
    }
    std::vector<std::string> problems;
    RemoteConfigValues values;
    ReadKeys(KeyReader(document, "", &problems), values);
    return problems;
}
