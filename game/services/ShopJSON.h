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
    static constexpr int kMaxCoins = 10'000'000; // coins one purchase may grant
    static constexpr int kMaxBoosters = 10'000;  // boosters of each kind one purchase may grant

    std::vector<OtherBundleClass> otherBundleClass; // by bundle index (the store button's order)
    StarterBundleClass starterBundleClass;
    std::vector<int> coinAmounts; // coins of each coin pack, by pack index

    // Reads the payload; a missing key keeps its default, unknown keys are ignored. On bad text, a key of
    // the wrong type or an amount outside its bounds (a negative one would take from the player): nothing,
    // and `error` (when given) names the field and what was expected.
    static std::optional<ShopJSON> FromJson(std::string_view text, std::string* error = nullptr);
};
