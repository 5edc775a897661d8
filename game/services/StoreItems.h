#pragma once

#include "engine/scene/Component.h"
#include "game/services/IIAPButtonListener.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine
class EventDataManager;
class Store;

// One product's button in the store panel: shows the price the purchase service gives, starts the
// purchase when pressed and grants it through the store panel by its kind and index.
class StoreItems : public engine::Component, public IIAPButtonListener {
public:
    // --- scene settings ---
    engine::Text* priceText = nullptr;
    engine::Button* button = nullptr;
    int order = 0;           // index into the "shop_data" list of its kind
    std::string productName; // the product identifier
    Store* store = nullptr;
    EventDataManager* events = nullptr; // where presses are reported; unset: nowhere
    bool isCoinPack = false;
    bool isStarterPack = false;
    bool isOtherPack = false;

    const std::string& ProductID() const override { return productName; }
    void OnProductFetched(const Product& product) override;
    PurchaseGrant OnPurchaseComplete(const Product& product) override;
    // The basic analytics event s + "_bundle_clicked".
    void SendClickedEvent(const std::string& s);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Pressed();

    int listener = -1;
};
