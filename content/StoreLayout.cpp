/*
 * Builds the store's screen in code and the sandbox purchase dialog on a second canvas. One
 * product table feeds the tiles, the price buttons, the purchase manager's listeners and the
 * sandbox catalogue, which keeps their ids and order in step. Each tile builder creates widgets,
 * hands its amount texts to the Store component and adds its price button to a shared list. Both
 * roots stay inactive until their components have their pointers, and are activated last.
 */
#include "content/StoreLayout.h"

#include "content/SandboxPurchaseDialog.h"
#include "content/UiParts.h"
#include "engine/purchase/sandbox/SandboxStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/IAPManager.h"
#include "game/services/Store.h"
#include "game/services/StoreItems.h"

#include <string>

namespace {

using namespace ui_parts;

constexpr glm::vec4 kShade{0.02f, 0.03f, 0.08f, 0.62f};
constexpr glm::vec4 kCard{0.95f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec4 kCardTitle{0.20f, 0.24f, 0.45f, 1.0f};
constexpr glm::vec4 kTile{0.84f, 0.88f, 0.98f, 1.0f};
constexpr glm::vec4 kStarterTile{1.0f, 0.86f, 0.45f, 1.0f};
constexpr glm::vec4 kBuy{0.30f, 0.78f, 0.30f, 1.0f};
constexpr glm::vec4 kClose{0.93f, 0.30f, 0.30f, 1.0f};
constexpr glm::vec4 kCoin{0.72f, 0.45f, 0.05f, 1.0f};
constexpr glm::vec4 kPassenger{0.98f, 0.52f, 0.18f, 1.0f};
constexpr glm::vec4 kFreeze{0.22f, 0.56f, 0.92f, 1.0f};
constexpr glm::vec4 kFailed{0.85f, 0.15f, 0.20f, 1.0f};
constexpr glm::vec4 kBadge{0.20f, 0.24f, 0.45f, 1.0f};
constexpr glm::vec4 kNotice{0.98f, 0.90f, 0.55f, 1.0f};

// The kind picks the tile builder and the flag set on the StoreItems, and says which list `order`
// counts in.
enum class Kind { CoinPack, Starter, Bundle };

// A product of the store: the button that sells it, what it is called on its tile, and the sandbox's price.
struct ProductTile {
    // Also the name of the button object, the StoreItems' product name and the id in the sandbox
    // catalogue, so a change here reaches all of them.
    const char* id;
    Kind kind;
    int order; // index into the "shop_data" list of its kind
    const char* title;
    // The bare amount; SandboxCatalogue adds the currency code.
    const char* sandboxPrice;
};

// In the purchase manager's order of registration.
constexpr ProductTile kTiles[] = {
    {"coin_pack_1", Kind::CoinPack, 0, "Handful", "0.99"},
    {"coin_pack_2", Kind::CoinPack, 1, "Pouch", "1.99"},
    {"coin_pack_3", Kind::CoinPack, 2, "Bag", "3.99"},
    {"coin_pack_4", Kind::CoinPack, 3, "Sack", "7.99"},
    {"coin_pack_5", Kind::CoinPack, 4, "Chest", "14.99"},
    {"coin_pack_6", Kind::CoinPack, 5, "Vault", "29.99"},
    {"mini_bundlepack", Kind::Bundle, 0, "Mini", "2.99"},
    {"starterpack", Kind::Starter, 0, "Starter Pack", "1.99"},
    {"large_bundlepack", Kind::Bundle, 1, "Large", "5.99"},
    {"ultra_bundlepack", Kind::Bundle, 2, "Ultra", "9.99"},
    {"giant_bundlepack", Kind::Bundle, 3, "Giant", "19.99"},
    {"legendary_bundlepack", Kind::Bundle, 4, "Legendary", "39.99"},
    {"supreme_bundlepack", Kind::Bundle, 5, "Supreme", "79.99"},
};

// The price button of a tile, named after the product, and its price text ("BUY" until the store says).
StoreItems& PriceButton(engine::Scene& scene, engine::GameObject& tile, const ProductTile& product,
                        const Place& place, Store& store) {
    engine::Button& button = RoundButton(scene, product.id, tile, place, kBuy, place.size.y * 0.5f);
    engine::Text& price = Label(Inset(scene, "priceText", button.gameObject(), 14.0f), "BUY", 44.0f, kWhite);
    price.bestFit = true; // "79.99 USD" fits the button as "0.99 USD" does
    price.maxSize = 44.0f;
    StoreItems& item = button.gameObject().AddComponent<StoreItems>();
    item.priceText = &price;
    item.button = &button;
    item.order = product.order;
    item.productName = product.id;
    item.store = &store;
    // Exactly one of the three flags is true. `order` means nothing without them: 0 belongs to
    // coin_pack_1, starterpack and mini_bundlepack alike.
    item.isCoinPack = product.kind == Kind::CoinPack;
    item.isStarterPack = product.kind == Kind::Starter;
    item.isOtherPack = product.kind == Kind::Bundle;
    return item;
}

// One amount of a pack: an icon mark and its text.
engine::Text& Amount(engine::Scene& scene, engine::GameObject& tile, const char* name, const Place& place,
                     const char* mark, glm::vec4 color, float fontSize = 44.0f) {
    engine::GameObject& holder = Element(scene, name, tile, place);
    engine::GameObject& icon = Element(scene, "icon", holder, {{0.0f, 0.5f}, {30.0f, 0.0f}, {56.0f, 56.0f}});
    Panel(icon, color, 28.0f, false);
    Label(Inset(scene, "mark", icon, 0.0f), mark, 38.0f, kWhite);
    // The icon covers 2 to 58 units from the holder's left edge, and the text takes what remains.
    // In a holder 220 wide the text is 150 wide and centred at 140, so it runs from 65 to 215. The
    // text object is named after the holder: "coins" gives "coinsText".
    engine::GameObject& text = Element(scene, (std::string(name) + "Text").c_str(), holder,
                                       {{0.5f, 0.5f}, {30.0f, 0.0f}, {place.size.x - 70.0f, 60.0f}});
    return Label(text, "0", fontSize, kCardTitle);
}

void StarterTile(engine::Scene& scene, engine::GameObject& card, Store& store,
                 std::vector<StoreItems*>& items) {
    engine::GameObject& tile =
        Element(scene, "StarterPackTile", card, {{0.5f, 1.0f}, {0.0f, -330.0f}, {960.0f, 250.0f}});
    Panel(tile, kStarterTile, 40.0f, false);
    Label(Element(scene, "title", tile, {{0.0f, 1.0f}, {230.0f, -50.0f}, {420.0f, 70.0f}}), "Starter Pack",
          56.0f, kCardTitle);
    // There is one starter pack, so its texts go into single fields of the store, where bundles
    // and coin packs append to lists.
    store.starterBundleCointText =
        &Amount(scene, tile, "starterCoins", {{0.0f, 0.0f}, {130.0f, 80.0f}, {220.0f, 70.0f}}, "$", kCoin);
    store.starterBundleUnscrewBoosterText =
        &Amount(scene, tile, "starterPassenger", {{0.0f, 0.0f}, {330.0f, 80.0f}, {160.0f, 70.0f}}, "\u26A1",
                kPassenger);
    store.starterBundleExtraMoveBoosterText = &Amount(
        scene, tile, "starterFreeze", {{0.0f, 0.0f}, {500.0f, 80.0f}, {160.0f, 70.0f}}, "\u2744", kFreeze);
    // Index 7 is the "starterpack" row of kTiles. The index is fixed, so a row inserted or moved
    // ahead of it would put another product's button on this tile.
    items.push_back(
        &PriceButton(scene, tile, kTiles[7], {{1.0f, 0.5f}, {-160.0f, 0.0f}, {260.0f, 110.0f}}, store));
}

// A product's tile in a grid of three columns on the card, by its place in the list: the grid's first row
// stands at `top`, each further one `pitch` lower.
engine::GameObject& GridTile(engine::Scene& scene, engine::GameObject& card, const ProductTile& product,
                             float top, float pitch, float height) {
    // Columns 0, 1 and 2 are centred at -320, 0 and 320; tiles 300 wide leave gaps of 20. Order 4
    // gives column 1, row 1: for legendary_bundlepack that is x 0 and y -690 - 330 = -1020.
    const int column = product.order % 3;
    const int row = product.order / 3;
    engine::GameObject& tile =
        Element(scene, std::string(product.id) + "Tile", card,
                {{0.5f, 1.0f},
                 {-320.0f + 320.0f * static_cast<float>(column), top - pitch * static_cast<float>(row)},
                 {300.0f, height}});
    Panel(tile, kTile, 34.0f, false);
    return tile;
}

void BundleTile(engine::Scene& scene, engine::GameObject& card, const ProductTile& product, Store& store,
                std::vector<StoreItems*>& items) {
    // Two rows fill the space between the "Bundles" and "Coins" titles exactly, from -535 to
    // -1175. A seventh bundle would open a third row centred at -1350, on top of the coin packs.
    engine::GameObject& tile = GridTile(scene, card, product, -690.0f, 330.0f, 310.0f);
    Label(Element(scene, "title", tile, {{0.5f, 1.0f}, {0.0f, -40.0f}, {280.0f, 60.0f}}), product.title,
          44.0f, kCardTitle);
    BundleTextClass texts;
    texts.coinText =
        &Amount(scene, tile, "coins", {{0.5f, 1.0f}, {0.0f, -105.0f}, {240.0f, 60.0f}}, "$", kCoin);
    texts.numberOfUnscrewBooster =
        &Amount(scene, tile, "passenger", {{0.0f, 1.0f}, {75.0f, -170.0f}, {140.0f, 60.0f}}, "\u26A1",
                kPassenger, 36.0f);
    texts.numberOfExtraMoveBooster = &Amount(
        scene, tile, "freeze", {{1.0f, 1.0f}, {-75.0f, -170.0f}, {140.0f, 60.0f}}, "\u2744", kFreeze, 36.0f);
    // Appended, not placed by `order`: entry i belongs to the bundle of order i only because the
    // bundle rows of kTiles stand in ascending order.
    store.bundleTextClass.push_back(texts);
    items.push_back(
        &PriceButton(scene, tile, product, {{0.5f, 0.0f}, {0.0f, 55.0f}, {250.0f, 80.0f}}, store));
}

void CoinTile(engine::Scene& scene, engine::GameObject& card, const ProductTile& product, Store& store,
              std::vector<StoreItems*>& items) {
    // The rows are centred at -1380 and -1600, so the last one ends at -1700, just above the
    // message line.
    engine::GameObject& tile = GridTile(scene, card, product, -1380.0f, 220.0f, 200.0f);
    // As with the bundles, the position in this list matches `order` through the sequence of rows
    // in the table.
    store.goldInfoTexts.push_back(
        &Amount(scene, tile, "coins", {{0.5f, 1.0f}, {0.0f, -50.0f}, {260.0f, 70.0f}}, "$", kCoin));
    items.push_back(
        &PriceButton(scene, tile, product, {{0.5f, 0.0f}, {0.0f, 55.0f}, {250.0f, 80.0f}}, store));
}

SandboxPurchaseDialog& Dialog(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("SandboxPurchaseDialog");
    root.AddComponent<engine::Canvas>().sortingOrder = StoreLayout::kDialogSortingOrder;
    // The dialog's Awake skips buttons that are null, so waking it before the buttons are assigned
    // would leave them without listeners.
    root.SetActive(false);
    engine::GameObject& shade = Inset(scene, "SandboxDialogPanel", root, 0.0f);
    Panel(shade, kShade, 0.0f);
    engine::GameObject& card =
        Element(scene, "SandboxDialogCard", shade, {{0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 820.0f}});
    Panel(card, kCard, 50.0f);
    Label(Element(scene, "title", card, {{0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 90.0f}}),
          engine::SandboxStore::kDialogTitle, 64.0f, kCardTitle);
    engine::GameObject& notice =
        Element(scene, "SandboxNotice", card, {{0.5f, 1.0f}, {0.0f, -210.0f}, {800.0f, 130.0f}});
    Panel(notice, kNotice, 24.0f, false);
    engine::Text& noticeText = Label(Inset(scene, "SandboxNoticeText", notice, 16.0f),
                                     engine::SandboxStore::kDialogText, 40.0f, kCardTitle);
    noticeText.wrap = true;
    // Starts empty; the dialog fills it with two lines, the product id and then its price with
    // currency.
    engine::Text& product =
        Label(Element(scene, "SandboxProductText", card, {{0.5f, 1.0f}, {0.0f, -370.0f}, {800.0f, 130.0f}}),
              "", 46.0f, kCardTitle);
    auto& dialog = root.AddComponent<SandboxPurchaseDialog>();
    // The component sits on the root and switches only this panel, so hiding the dialog leaves the
    // component's own object active.
    dialog.dialog = &shade;
    dialog.productText = &product;
    dialog.confirmButton = &RoundButton(scene, "SandboxConfirmButton", card,
                                        {{0.5f, 0.0f}, {0.0f, 270.0f}, {700.0f, 110.0f}}, kBuy, 55.0f);
    Label(Inset(scene, "text", dialog.confirmButton->gameObject(), 0.0f), "Complete test purchase", 44.0f,
          kWhite);
    dialog.failButton = &RoundButton(scene, "SandboxFailButton", card,
                                     {{0.0f, 0.0f}, {235.0f, 110.0f}, {330.0f, 100.0f}}, kFailed, 50.0f);
    Label(Inset(scene, "text", dialog.failButton->gameObject(), 0.0f), "Fail", 44.0f, kWhite);
    dialog.cancelButton = &RoundButton(scene, "SandboxCancelButton", card,
                                       {{1.0f, 0.0f}, {-235.0f, 110.0f}, {330.0f, 100.0f}}, kBadge, 50.0f);
    Label(Inset(scene, "text", dialog.cancelButton->gameObject(), 0.0f), "Cancel", 44.0f, kWhite);
    root.SetActive(true);
    // `sandbox` is still null here, and the panel stays hidden until it is set through the
    // returned layout's `sandboxDialog`.
    return dialog;
}

} // namespace

StoreLayout StoreLayout::Build(engine::Scene& scene) {
    StoreLayout layout;
    engine::GameObject& root = scene.CreateObject("StoreUI");
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    root.SetActive(false); // its components wake once their widgets are in place
    Store& store = root.AddComponent<Store>();
    layout.store = &store;

    engine::GameObject& panel = Inset(scene, "StorePanel", root, 0.0f);
    Panel(panel, kShade, 0.0f); // takes every press while the store is open
    layout.storePanel = &panel;
    // Heights on the card are fixed by hand, measured down from its top edge: starter tile 205 to
    // 455, bundles 535 to 1175, coin packs 1280 to 1700, message 1710 to 1790 of 1820. Making one
    // section taller means moving those below it.
    engine::GameObject& card =
        Element(scene, "StoreCard", panel, {{0.5f, 0.5f}, {0.0f, 0.0f}, {1020.0f, 1820.0f}});
    Panel(card, kCard, 50.0f);
    Label(Element(scene, "StoreTitle", card, {{0.5f, 1.0f}, {0.0f, -90.0f}, {500.0f, 110.0f}}), "Store",
          84.0f, kCardTitle);
    engine::GameObject& coins =
        Element(scene, "storeCoinBadge", card, {{0.0f, 1.0f}, {170.0f, -90.0f}, {260.0f, 90.0f}});
    Panel(coins, kBadge, 45.0f, false);
    layout.coinText = &Label(Inset(scene, "storeCoinText", coins, 6.0f), "0", 46.0f, kWhite);
    layout.closeButton = &RoundButton(scene, "StoreCloseButton", card,
                                      {{1.0f, 1.0f}, {-80.0f, -90.0f}, {110.0f, 110.0f}}, kClose, 55.0f);
    Label(Inset(scene, "closeIcon", layout.closeButton->gameObject(), 0.0f), "\u2716", 56.0f, kWhite);

    // Collects the price buttons in the order they are built: the starter pack first, then bundles
    // and coin packs as the table lists them.
    std::vector<StoreItems*> items;
    StarterTile(scene, card, store, items);
    Label(Element(scene, "BundlesTitle", card, {{0.5f, 1.0f}, {0.0f, -500.0f}, {600.0f, 70.0f}}), "Bundles",
          54.0f, kCardTitle);
    Label(Element(scene, "CoinsTitle", card, {{0.5f, 1.0f}, {0.0f, -1210.0f}, {600.0f, 70.0f}}), "Coins",
          54.0f, kCardTitle);
    // The starter row matches neither branch, as its tile is already built.
    for (const ProductTile& product : kTiles) {
        if (product.kind == Kind::Bundle) {
            BundleTile(scene, card, product, store, items);
        } else if (product.kind == Kind::CoinPack) {
            CoinTile(scene, card, product, store, items);
        }
    }
    engine::GameObject& message =
        Element(scene, "storeMessageText", card, {{0.5f, 0.0f}, {0.0f, 70.0f}, {900.0f, 80.0f}});
    store.messageText = &Label(message, "", 50.0f, kFailed);

    // Added while the root is inactive, so its store and listeners are set before it wakes.
    layout.purchases = &root.AddComponent<IAPManager>();
    layout.purchases->store = &store;
    // Looks each product up by id, because `items` has the starter pack first while the table has
    // it at index 7. Ids are unique in the table, so each button is added once.
    for (const ProductTile& product : kTiles) { // the manager's listeners in the order of registration
        for (StoreItems* item : items) {
            if (item->productName == product.id) {
                layout.purchases->ButtonListeners.push_back(item);
            }
        }
    }
    // Must follow all the assignments above, since this is what wakes the store, the purchase
    // manager and the price buttons.
    root.SetActive(true);
    layout.sandboxDialog = &Dialog(scene);
    return layout;
}

// Made from the same table as the buttons, so every id a button sells is in the catalogue. The
// first entry is coin_pack_1 at "0.99" with "USD", which the dialog shows as "0.99 USD".
std::vector<engine::StoreProduct> StoreLayout::SandboxCatalogue() {
    std::vector<engine::StoreProduct> catalogue;
    for (const ProductTile& product : kTiles) {
        catalogue.push_back({product.id, product.sandboxPrice, "USD"});
    }
    return catalogue;
}
