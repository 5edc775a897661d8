/*
 * Reads the store's payload into a ShopJSON, holding every amount to the bounds the struct
 * declares. FromJson gives ReadPayload a function that fills the bundles through ReadBundle and
 * the coin packs in a loop; one bad amount rejects the whole payload.
 */
#include "game/services/ShopJSON.h"

#include "game/services/PayloadReader.h"

namespace {

// An amount the store grants: a whole number from 0 to `most`.
void ReadAmount(const JsonReader& reader, const char* key, int most, int& value) {
    // An absent key leaves the default 0, which passes. For coins, 10000000 passes and 10000001
    // fails.
    reader.Read(key, value);
    if (value < 0 || value > most) {
        reader.Fail(key, "expected a whole number from 0 to " + std::to_string(most) + ", got " +
                             std::to_string(value));
    }
}

void ReadBundle(const JsonReader& reader, OtherBundleClass& bundle) {
    ReadAmount(reader, "numberOfCoin", ShopJSON::kMaxCoins, bundle.numberOfCoin);
    ReadAmount(reader, "numberOfFreezeTimeBooster", ShopJSON::kMaxBoosters, bundle.numberOfFreezeTimeBooster);
    ReadAmount(reader, "numberOfPassangerBooster", ShopJSON::kMaxBoosters, bundle.numberOfPassangerBooster);
}

} // namespace

std::optional<ShopJSON> ShopJSON::FromJson(std::string_view text, std::string* error) {
    return ReadPayload<ShopJSON>(text, error, [](const nlohmann::json& document, ShopJSON& shop) {
        JsonReader reader(document, "");
        reader.ReadObjects<OtherBundleClass>("otherBundleClass", shop.otherBundleClass, ReadBundle);
        // Without this key the starter bundle stays at zero for all three amounts.
        if (auto starter = document.find("starterBundleClass"); starter != document.end()) {
            if (!starter->is_object()) {
                FailField("starterBundleClass", "an object", *starter);
            }
            ReadBundle(JsonReader(*starter, "starterBundleClass"), shop.starterBundleClass);
        }
        ReadWholeNumbers(document, "coinAmounts", shop.coinAmounts);
        // The index goes into the field name, so a bad fourth pack is reported as
        // "coinAmounts[3]".
        for (size_t i = 0; i < shop.coinAmounts.size(); ++i) {
            if (shop.coinAmounts[i] < 0 || shop.coinAmounts[i] > ShopJSON::kMaxCoins) {
                reader.Fail("coinAmounts[" + std::to_string(i) + "]",
                            "expected a whole number from 0 to " + std::to_string(ShopJSON::kMaxCoins) +
                                ", got " + std::to_string(shop.coinAmounts[i]));
            }
        }
    });
}
