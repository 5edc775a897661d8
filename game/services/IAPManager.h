#pragma once

#include "engine/purchase/PurchaseService.h"
#include "game/core/SceneSingleton.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class EventBus;
class IIAPButtonListener;
class Store;

// A store button by the product it sells.
struct IAPObject {
    std::string ProductID;
    IIAPButtonListener* Listener = nullptr;
};

// The in-app purchases: registers the thirteen consumable products once the splash screen has finished,
// hands each store button its price from the purchase service, starts a purchase when a button is pressed
// (one at a time) and routes a paid purchase to the button that sells it. A purchase is answered complete
// only once it is granted, or was granted before under the same transaction; anything else (no button
// sells it, its grant is not valid, its transaction id cannot be recorded) stays pending with the
// service, logged, so that the player who paid gets it once the game can give it.
class IAPManager : public SceneSingleton<IAPManager>, private engine::PurchaseListener {
public:
    static constexpr std::array<const char*, 13> kProducts = {
        "coin_pack_1",       "coin_pack_2",      "coin_pack_3",      "coin_pack_4",
        "coin_pack_5",       "coin_pack_6",      "mini_bundlepack",  "starterpack",
        "large_bundlepack",  "ultra_bundlepack", "giant_bundlepack", "legendary_bundlepack",
        "supreme_bundlepack"};
    static constexpr size_t kMaxTransactionIdLength = 128;

    enum class State { NotStarted, Initializing, Ready, Failed };

    // --- scene settings ---
    std::string environment = "production";
    std::vector<IIAPButtonListener*> ButtonListeners; // the store buttons
    engine::PurchaseService* service = nullptr;       // the platform's; unset: purchasing cannot start
    Store* store = nullptr;                           // tells the player of a failed purchase

    std::vector<IAPObject> buttonDict;

    // Asks the purchase service to buy the product; nothing before the service is ready or while another
    // purchase is under way.
    void OnPurchaseClicked(const std::string& productId);
    State state() const { return serviceState; }
    // The product whose purchase is under way, if one is.
    const std::optional<std::string>& PurchaseUnderWay() const { return underWay; }
    // A transaction id that can be recorded in the save: 1 to 128 letters, digits and ._:-
    static bool IsRecordableTransactionId(const std::string& id);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSplashScreenFinished();
    void InitializeButtons();
    void InitializePurchasing();

    void OnInitialized(const std::vector<engine::StoreProduct>& products) override;
    void OnInitializeFailed(const std::string& reason, const std::string& message) override;
    engine::PurchaseAnswer ProcessPurchase(const engine::StoreReceipt& receipt) override;
    void OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailure reason,
                          const std::string& description) override;

    EventBus* _eventBus = nullptr;
    bool servicesInitialized = false;
    State serviceState = State::NotStarted;
    std::optional<std::string> underWay;
};
