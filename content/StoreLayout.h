#pragma once

#include "engine/purchase/PurchaseService.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
} // namespace engine
class IAPManager;
class SandboxPurchaseDialog;
class Store;

// The store panel over every other screen but the loading screen: the starter pack, six bundles and six
// coin packs, each with a button named after the product it sells ("starterpack", "coin_pack_1", ...),
// the balance and the close button; beside it the purchase manager, and the sandbox store's confirmation
// dialog above it all.
struct StoreLayout {
    static constexpr int kSortingOrder = 60;       // over the HUD, the main menu and the level-end screens
    static constexpr int kDialogSortingOrder = 70; // over the store, under the loading screen

    Store* store = nullptr;
    IAPManager* purchases = nullptr;
    engine::GameObject* storePanel = nullptr; // shown and hidden as a whole
    engine::Button* closeButton = nullptr;
    engine::Text* coinText = nullptr;
    SandboxPurchaseDialog* sandboxDialog = nullptr;

    static StoreLayout Build(engine::Scene& scene);
    // What the sandbox store sells, with the prices a platform's store would give.
    static std::vector<engine::StoreProduct> SandboxCatalogue();
};
