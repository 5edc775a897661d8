#include "game/services/ShopJSON.h"

#include "game/services/PayloadReader.h"

namespace {

void ReadBundle(const JsonReader& reader, OtherBundleClass& bundle) {
    reader.Read("numberOfCoin", bundle.numberOfCoin);
    reader.Read("numberOfFreezeTimeBooster", bundle.numberOfFreezeTimeBooster);
    reader.Read("numberOfPassangerBooster", bundle.numberOfPassangerBooster);
}

} // namespace

std::optional<ShopJSON> ShopJSON::FromJson(std::string_view text, std::string* error) {
    return ReadPayload<ShopJSON>(text, error, [](const nlohmann::json& document, ShopJSON& shop) {
        JsonReader reader(document, "");
        reader.ReadObjects<OtherBundleClass>("otherBundleClass", shop.otherBundleClass, ReadBundle);
        if (auto starter = document.find("starterBundleClass"); starter != document.end()) {
            if (!starter->is_object()) {
                FailField("starterBundleClass", "an object", *starter);
            }
            ReadBundle(JsonReader(*starter, "starterBundleClass"), shop.starterBundleClass);
        }
        ReadWholeNumbers(document, "coinAmounts", shop.coinAmounts);
    });
}
