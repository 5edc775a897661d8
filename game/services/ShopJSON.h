#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one bundle product grants.
struct OtherBundleClass {
    int numberOfCoin = 0;
    int numberOfFreezeTimeBooster = 0;
    int numberOfPassangerBooster = 0;
};

// The starter bundle grants the same three things.
using StarterBundleClass = OtherBundleClass;

// The store's contents, the JSON value of the remote key "shop_data".
struct ShopJSON {
    std::vector<OtherBundleClass> otherBundleClass; // by bundle index (the store button's order)
    StarterBundleClass starterBundleClass;
    std::vector<int> coinAmounts; // coins of each coin pack, by pack index

    // Reads the payload; a missing key keeps its default, unknown keys are ignored. On bad text or a key
    // of the wrong type: nothing, and `error` (when given) names the field and what was expected.
    static std::optional<ShopJSON> FromJson(std::string_view text, std::string* error = nullptr);
};
