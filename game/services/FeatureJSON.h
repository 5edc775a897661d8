#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the feature schedule.
struct FeatureDataJSON {
    std::string FeatureName; // key into the feature icon database
    int Unlocklevel = 0;     // level number (1-based) whose completion unlocks the feature
};

// The feature schedule, the JSON value of the remote key "features_unlock".
struct FeatureJSON {
    std::vector<FeatureDataJSON> Features; // sorted by Unlocklevel when read, ties in document order

    // Reads the payload; a missing key keeps its default, unknown keys are ignored. On bad text or a key
    // of the wrong type: nothing, and `error` (when given) names the field and what was expected.
    static std::optional<FeatureJSON> FromJson(std::string_view text, std::string* error = nullptr);
};
