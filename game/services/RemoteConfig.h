#pragma once

#include "game/flow/LevelJSON.h"
#include "game/services/FeatureJSON.h"

#include <string>

// The remote values that consumers outside RemoteManager read; empty until the remote values are applied.
class RemoteConfig {
public:
    static inline LevelJSON LevelData;          // "level_data": the level catalogue and orders
    static inline FeatureJSON FeaturesData;     // "features_unlock": the feature schedule
    static inline std::string PrivacyPolicyURL; // "privacy_policy_button_link": what the privacy button opens
    static inline int TimeBoosterSeconds = 0; // "time_booster_seconds": seconds the freeze-time booster adds

    // Empties every value again (a fresh run, in tests).
    static void Clear() {
        LevelData = {};
        FeaturesData = {};
        PrivacyPolicyURL.clear();
        TimeBoosterSeconds = 0;
    }
};
