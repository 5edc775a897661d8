#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the remote level catalogue.
struct LevelDataJSON {
    int id = 0;         // catalogue id, matched against the numbers of the order strings
    std::string level;  // asset name of the layout to play
    int time = 0;       // time limit, seconds
    int difficulty = 0; // 0 normal, 1 hard, 2 impossible
};

// The remote level catalogue, the JSON value of the remote key "level_data".
struct LevelJSON {
    std::vector<LevelDataJSON> levelDatas; // entries, in any order
    std::string LevelOrder;                // comma-separated ids of the first pass, in play order
    std::string LoopLevelOrder;            // comma-separated ids that repeat once the first pass is over

    // Reads a catalogue; a missing key keeps its default and "{}" gives an empty catalogue. Unknown
    // keys are ignored. On bad text or a key of the wrong type: nothing, and `error` (when given)
    // names the field and what was expected.
    static std::optional<LevelJSON> FromJson(std::string_view text, std::string* error = nullptr);
    // Writes every field under its key.
    std::string ToJson() const;
};
