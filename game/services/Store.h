#pragma once

#include "engine/store/KeyValueStore.h"
#include "game/core/SceneSingleton.h"
#include "game/services/ShopJSON.h"

#include <string>
#include <vector>

namespace engine {
class Text;
} // namespace engine
class EventDataManager;
struct Product;
enum class PurchaseGrant;

// The texts of one bundle tile.
struct BundleTextClass {
    engine::Text* coinText = nullptr;
    engine::Text* numberOfUnscrewBooster = nullptr;   // passenger boosters
    engine::Text* numberOfExtraMoveBooster = nullptr; // freeze-time boosters
};

// The store panel: shows what each pack holds from the remote "shop_data" and grants a paid purchase:
// coins to the game manager, boosters to the HUD's stocks, all of it and the purchase's transaction id in
// one write of the save, so that a crash never keeps half a grant and a transaction is granted once.
// A grant it cannot make in full (no entry for the pack, an amount out of bounds, no game to give it to)
// gives nothing.
class Store : public SceneSingleton<Store> {
public:
    // --- scene settings ---
    std::vector<BundleTextClass> bundleTextClass; // by bundle index
    engine::Text* starterBundleCointText = nullptr;
    engine::Text* starterBundleUnscrewBoosterText = nullptr;
    engine::Text* starterBundleExtraMoveBoosterText = nullptr;
    std::vector<engine::Text*> goldInfoTexts; // by coin pack index
    engine::Text* messageText = nullptr;      // "Purchase failed"; hidden until there is something to say
    engine::KeyValueStore* store = nullptr;   // the player's save, the one the game manager and HUD write
    EventDataManager* events = nullptr;       // where purchases are reported; unset: nowhere

    ShopJSON shopJSON;

    // The save key recording a granted transaction.
    static std::string GrantedKey(const std::string& transactionId) { return "iap:" + transactionId; }

    // Reads "shop_data" from the remote configuration and fills the texts.
    void Initialize();
    void SetText();
    // The transaction was granted before (in this run or an earlier one).
    bool WasGranted(const std::string& transactionId);

    // Grants a paid purchase of coin pack i, bundle i or the starter bundle.
    PurchaseGrant CoinPackBought(int i, const Product& product);
    PurchaseGrant StarterBundlePackBought(const Product& product);
    PurchaseGrant OtherBundlePackBought(int i, const Product& product);

    // Shows a short message over the store ("Purchase failed") until the store is opened again.
    void ShowMessage(const std::string& text);
    void HideMessage();

private:
    PurchaseGrant Grant(const OtherBundleClass& grant, const Product& product);
    engine::KeyValueStore& Save();

    engine::KeyValueStore memoryStore;
};
