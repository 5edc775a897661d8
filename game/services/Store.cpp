/*
 * Shows what the shop configuration offers and gives the player what a purchase bought. Initialize
 * takes the shop data from RemoteManager and fills the tiles, so it has to run before the tiles or
 * the grants can reflect that data. The three purchase methods pick an entry of the same data and
 * pass it to Grant, which gives the goods and records the transaction ID in the save. That record
 * is what keeps a purchase delivered twice from being given twice.
 */
#include "game/services/Store.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/services/EventDataManager.h"
#include "game/services/IIAPButtonListener.h"
#include "game/services/Product.h"
#include "game/services/RemoteManager.h"
#include "game/ui/GameUI.h"

namespace {

void Show(engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

// Why the grant cannot be given, or empty: every amount within its bounds.
std::string GrantProblem(const OtherBundleClass& grant) {
    // The bounds are tested again although ShopJSON::FromJson enforces them, because
    // RemoteManager's shopData is a public field that can also be set without it. Zero is allowed,
    // as a coin pack grants no boosters.
    const auto outside = [](int value, int most) { return value < 0 || value > most; };
    if (outside(grant.numberOfCoin, ShopJSON::kMaxCoins)) {
        return fmt::format("{} coins is not from 0 to {}", grant.numberOfCoin, ShopJSON::kMaxCoins);
    }
    if (outside(grant.numberOfFreezeTimeBooster, ShopJSON::kMaxBoosters) ||
        outside(grant.numberOfPassangerBooster, ShopJSON::kMaxBoosters)) {
        return fmt::format("{} freeze-time and {} passenger boosters are not each from 0 to {}",
                           grant.numberOfFreezeTimeBooster, grant.numberOfPassangerBooster,
                           ShopJSON::kMaxBoosters);
    }
    return {};
}

} // namespace

void Store::Initialize() {
    if (const RemoteManager* remote = RemoteManager::Instance()) {
        // This is a copy: a configuration applied later does not reach the store until Initialize
        // runs again. Without a manager the data already held stays in use.
        shopJSON = remote->shopData;
    }
    SetText();
    HideMessage();
}

void Store::SetText() {
    // The shorter list sets the limit. With four tiles and three bundles, tiles 0 to 2 are filled,
    // the fourth keeps its text with a warning, and OtherBundlePackBought(3) is refused.
    const size_t tiles = std::min(bundleTextClass.size(), shopJSON.otherBundleClass.size());
    for (size_t i = 0; i < tiles; ++i) {
        const OtherBundleClass& bundle = shopJSON.otherBundleClass[i];
        Show(bundleTextClass[i].coinText, std::to_string(bundle.numberOfCoin));
        // The text members' names differ from what they show: the "Unscrew" texts carry the
        // passenger boosters and the "ExtraMove" texts the freeze-time boosters, here and for the
        // starter bundle.
        Show(bundleTextClass[i].numberOfUnscrewBooster,
             "x" + std::to_string(bundle.numberOfPassangerBooster));
        Show(bundleTextClass[i].numberOfExtraMoveBooster,
             "x" + std::to_string(bundle.numberOfFreezeTimeBooster));
    }
    const StarterBundleClass& starter = shopJSON.starterBundleClass;
    Show(starterBundleCointText, std::to_string(starter.numberOfCoin));
    Show(starterBundleUnscrewBoosterText, "x" + std::to_string(starter.numberOfPassangerBooster));
    Show(starterBundleExtraMoveBoosterText, "x" + std::to_string(starter.numberOfFreezeTimeBooster));
    const size_t packs = std::min(goldInfoTexts.size(), shopJSON.coinAmounts.size());
    for (size_t i = 0; i < packs; ++i) {
        Show(goldInfoTexts[i], std::to_string(shopJSON.coinAmounts[i]));
    }
    if (bundleTextClass.size() > shopJSON.otherBundleClass.size() ||
        goldInfoTexts.size() > shopJSON.coinAmounts.size()) {
        engine::Log::Warning(
            "Store: \"shop_data\" has {} bundles and {} coin packs for {} bundle and {} coin pack "
            "tiles; the others keep their texts and cannot be granted",
            shopJSON.otherBundleClass.size(), shopJSON.coinAmounts.size(), bundleTextClass.size(),
            goldInfoTexts.size());
    }
}

bool Store::WasGranted(const std::string& transactionId) {
    // The presence of the key decides, not its value; the 1 that Grant stores is just something to
    // write.
    return Save().HasKey(GrantedKey(transactionId));
}

PurchaseGrant Store::CoinPackBought(int i, const Product& product) {
    if (i < 0 || i >= static_cast<int>(shopJSON.coinAmounts.size())) {
        engine::Log::Error("Store: \"{}\" is not granted: \"shop_data\" has no coinAmounts[{}]",
                           product.definitionId, i);
        return PurchaseGrant::Refused;
    }
    // A coin pack is treated as a bundle with both booster counts at 0, so it takes the same path
    // through Grant.
    return Grant(OtherBundleClass{shopJSON.coinAmounts[static_cast<size_t>(i)], 0, 0}, product);
}

PurchaseGrant Store::StarterBundlePackBought(const Product& product) {
    return Grant(shopJSON.starterBundleClass, product);
}

PurchaseGrant Store::OtherBundlePackBought(int i, const Product& product) {
    if (i < 0 || i >= static_cast<int>(shopJSON.otherBundleClass.size())) {
        engine::Log::Error("Store: \"{}\" is not granted: \"shop_data\" has no otherBundleClass[{}]",
                           product.definitionId, i);
        return PurchaseGrant::Refused;
    }
    return Grant(shopJSON.otherBundleClass[static_cast<size_t>(i)], product);
}

PurchaseGrant Store::Grant(const OtherBundleClass& grant, const Product& product) {
    // Asked before the amounts are checked, so a purchase already recorded is not turned into a
    // refusal by amounts that have changed since.
    if (WasGranted(product.transactionID)) {
        engine::Log::Info(
            "Store: a purchase of \"{}\" delivered again was granted before; nothing more is given",
            product.definitionId);
        return Save().Saving() ? PurchaseGrant::AlreadyGranted : PurchaseGrant::AlreadyGrantedUnsaved;
    }
    if (const std::string problem = GrantProblem(grant); !problem.empty()) {
        engine::Log::Error("Store: \"{}\" is not granted: {}", product.definitionId, problem);
        return PurchaseGrant::Refused;
    }
    GameManager* game = GameManager::Instance();
    GameUI* hud = GameUI::Instance();
    // Both receivers are checked before anything is given; otherwise the coins could be handed out
    // without the boosters.
    if (game == nullptr || hud == nullptr) {
        engine::Log::Error("Store: \"{}\" is not granted: no game manager or HUD to give it to",
                           product.definitionId);
        return PurchaseGrant::Refused;
    }
    {
        // The mark belongs in the same batch as the goods: saved apart, an interruption between
        // the two could leave goods without a mark, to be given again, or a mark without goods.
        // The braces close the batch before Saving() is asked below.
        engine::KeyValueStore::Batch oneWrite(Save());
        game->OnCoinGained(grant.numberOfCoin);
        hud->AddFreezeTimeBooster(grant.numberOfFreezeTimeBooster);
        hud->AddPassangerBooster(grant.numberOfPassangerBooster);
        Save().SetInt(GrantedKey(product.transactionID), 1);
    }
    // Repeated deliveries have returned by now, so they send no second event. The event goes out
    // even if the save cannot be written.
    if (events != nullptr) {
        events->SendIAPPurchaseEvent(product.transactionID, product.definitionId, product.isoCurrencyCode,
                                     product.Price(), grant.numberOfCoin, grant.numberOfFreezeTimeBooster,
                                     grant.numberOfPassangerBooster);
    }
    // The goods are not taken back in this case; only the result differs, telling the caller that
    // the grant is not yet in a written save.
    if (!Save().Saving()) {
        engine::Log::Warning("Store: \"{}\" is given, but the save cannot be written just now; the purchase "
                             "is kept with the store to be delivered again",
                             product.definitionId);
        return PurchaseGrant::GrantedUnsaved;
    }
    return PurchaseGrant::Granted;
}

void Store::ShowMessage(const std::string& text) {
    if (messageText != nullptr) {
        // The text is set before the object is activated, so an older message does not appear.
        messageText->SetText(text);
        messageText->gameObject().SetActive(true);
    }
}

void Store::HideMessage() {
    if (messageText != nullptr) {
        messageText->gameObject().SetActive(false);
    }
}

engine::KeyValueStore& Store::Save() {
    // With no store set, the marks go to memoryStore, so the methods here can use Save() without a
    // null check.
    return store != nullptr ? *store : memoryStore;
}
