/*
 * Converts the level catalogue between JSON text and its struct. Parsing first makes sure the text
 * is one JSON object, then reads the fields over their defaults. A bad field arrives as a thrown
 * JsonFieldError, which FromJson turns into an empty result and a message.
 */
#include "game/flow/LevelJSON.h"

#include "game/flow/JsonReader.h"

namespace {

void ReadEntry(const JsonReader& reader, LevelDataJSON& entry) {
    reader.Read("id", entry.id);
    reader.Read("level", entry.level);
    reader.Read("time", entry.time);
    reader.Read("difficulty", entry.difficulty);
}

} // namespace

std::optional<LevelJSON> LevelJSON::FromJson(std::string_view text, std::string* error) {
    nlohmann::json document;
    std::string problem;
    if (!ParseJsonObject(text, document, problem)) {
        if (error != nullptr) {
            *error = problem;
        }
        return std::nullopt;
    }
    LevelJSON catalogue;
    try {
        JsonReader reader(document, "");
        reader.ReadObjects<LevelDataJSON>("levelDatas", catalogue.levelDatas, ReadEntry);
        reader.Read("LevelOrder", catalogue.LevelOrder);
        reader.Read("LoopLevelOrder", catalogue.LoopLevelOrder);
    } catch (const JsonFieldError& fault) {
        if (error != nullptr) {
            *error = fault.field + ": " + fault.problem;
        }
        // Entries read before the fault are dropped too, so the caller does not get half a
        // catalogue.
        return std::nullopt;
    }
    return catalogue;
}

std::string LevelJSON::ToJson() const {
    // ordered_json keeps the keys in the order written here, and starting from array() makes an
    // empty catalogue write [] and not null.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const LevelDataJSON& entry : levelDatas) {
        entries.push_back({{"id", entry.id},
                           {"level", entry.level},
                           {"time", entry.time},
                           {"difficulty", entry.difficulty}});
    }
    nlohmann::ordered_json document = {
        {"levelDatas", entries}, {"LevelOrder", LevelOrder}, {"LoopLevelOrder", LoopLevelOrder}};
    return document.dump(2);
}
