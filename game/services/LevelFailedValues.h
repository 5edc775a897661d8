#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One offer of the level-failed screen.
struct LevelFailedOptions {
    int failCount = 0;    // applies once the player has given up the level at least this many times
    int amountValue = 0;  // coin price of the extra time
    int addTimeValue = 0; // seconds the clock is set to when bought
};

// The failure offers, the JSON value of the remote key "level_failed_values".
struct LevelFailedValues {
    std::vector<LevelFailedOptions> failValues; // empty unless given

    // Reads the payload; a missing key keeps its default, unknown keys are ignored. On bad text or a key
    // of the wrong type: nothing, and `error` (when given) names the field and what was expected.
    static std::optional<LevelFailedValues> FromJson(std::string_view text, std::string* error = nullptr);
};
