#pragma once

#include "game/flow/LevelJSON.h"
#include "game/services/FeatureJSON.h"
#include "game/services/LevelFailedValues.h"
#include "game/services/ShopJSON.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every value of one configuration document, by key. A key the document lacks gives the value shown.
struct RemoteConfigValues {
    bool interActive = false;            // "inter_active"
    int interStartLevel = 0;             // "inter_start_level"
    int interCooldown = 0;               // "inter_cooldown", seconds
    int FreezeTimePrice = 0;             // "freeze_time_price", coins
    int PassangerBoosterPrice = 0;       // "passanger_booster_price", coins
    int levelFailedAddExtraTime = 0;     // "level_failed_add_extra_time", seconds
    int FreezeTimeBoosterValue = 0;      // "freeze_time_booster_value", coins
    bool IsComboFeatureActive = false;   // "combo_active"
    int MinComboCount = 2;               // "combo_bus_count"
    ShopJSON shopData;                   // "shop_data"
    LevelFailedValues levelFailedData;   // "level_failed_values"
    std::string PrivacyPolicyURL = "{}"; // "privacy_policy_button_link", the value's text as it stands
    LevelJSON LevelData;                 // "level_data"
    FeatureJSON FeaturesData;            // "features_unlock"
    int TimeBoosterSeconds = 0;          // "time_booster_seconds"

    // Reads a document that must be one JSON object; nothing otherwise, with `error` saying why. A key
    // that is present but malformed is logged as one error naming `source`, the key and what was expected,
    // and keeps the value it has when absent. A JSON payload may be given as an object or as a string
    // holding the object's text.
    static std::optional<RemoteConfigValues> Read(std::string_view document, std::string_view source,
                                                  std::string* error = nullptr);
    // What Read would find wrong with the document, one line per fault ("key \"level_data\": expected a
    // JSON object, got 5"); none for a document whose every key can be used as it stands.
    static std::vector<std::string> Problems(std::string_view document);
};
