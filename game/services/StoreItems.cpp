/*
 * Links one store button to the purchase flow. A press goes out as an analytics event and then to
 * the purchase manager. The answers come back through OnProductFetched, which shows the price, and
 * OnPurchaseComplete, which passes a paid product to the store panel and returns its verdict to
 * the caller.
 */
#include "game/services/StoreItems.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/EventDataManager.h"
#include "game/services/IAPManager.h"
#include "game/services/Product.h"
#include "game/services/Store.h"

void StoreItems::Awake() {
    if (button != nullptr) {
        listener = button->onClick.AddListener([this] { Pressed(); });
    }
}

// listener stays at -1 unless Awake registered a handler, so a button assigned later is left
// alone.
void StoreItems::OnDestroy() {
    if (button != nullptr && listener >= 0) {
        button->onClick.RemoveListener(listener);
    }
}

void StoreItems::Pressed() {
    SendClickedEvent(productName);
    if (IAPManager* purchases = IAPManager::Instance()) {
        purchases->OnPurchaseClicked(productName);
    }
}

void StoreItems::SendClickedEvent(const std::string& s) {
    if (events != nullptr) {
        events->SendBasicEvent(s + "_bundle_clicked");
    }
}

void StoreItems::OnProductFetched(const Product& product) {
    if (priceText != nullptr) {
        priceText->SetText(product.PriceText());
    }
}

PurchaseGrant StoreItems::OnPurchaseComplete(const Product& product) {
    if (store == nullptr) {
        engine::Log::Error("Store: \"{}\" is not granted: its button has no store panel", productName);
        return PurchaseGrant::Refused;
    }
    // The kinds are tested in this order and the first set flag wins; order matters only to coin
    // packs and other bundles.
    if (isCoinPack) {
        return store->CoinPackBought(order, product);
    }
    if (isStarterPack) {
        return store->StarterBundlePackBought(product);
    }
    if (isOtherPack) {
        return store->OtherBundlePackBought(order, product);
    }
    engine::Log::Error("Store: \"{}\" is not granted: its button sells no kind of pack", productName);
    return PurchaseGrant::Refused;
}
