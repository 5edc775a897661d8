/*
 * Builds the main menu's object tree in code and wires it to the menu, the page slider and the tab
 * buttons. Build keeps the root inactive while the page helpers and BottomBar fill it, and
 * activates it last. The helpers leave their widgets either in the menu, which works with them, or
 * in the layout returned to the caller. Page order is a shared rule: the index given to Page, the
 * order of kTabs and the slider's page count have to agree.
 */
#include "content/MainMenuLayout.h"

#include "content/UiParts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageSlider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BottomBarButton.h"
#include "game/ui/MainMenuUI.h"

#include <string>

namespace {

using namespace ui_parts;

// Serves as the width of a page, the distance between page centres and the slider's step, so that
// one step brings the next page exactly into place.
constexpr float kPageWidth = 1080.0f;
constexpr glm::vec4 kSky{0.16f, 0.55f, 0.74f, 1.0f};
constexpr glm::vec4 kTitle{1.0f, 0.84f, 0.22f, 1.0f};
constexpr glm::vec4 kCard{0.95f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec4 kCardTitle{0.20f, 0.24f, 0.45f, 1.0f};
constexpr glm::vec4 kBadge{0.20f, 0.24f, 0.45f, 0.92f};
constexpr glm::vec4 kPlay{0.30f, 0.78f, 0.30f, 1.0f};
constexpr glm::vec4 kStoreButton{1.0f, 0.68f, 0.16f, 1.0f};
constexpr glm::vec4 kBar{0.10f, 0.12f, 0.28f, 1.0f};
constexpr glm::vec4 kTabSelected{0.98f, 0.70f, 0.18f, 1.0f};
constexpr glm::vec4 kTabUnselected{0.20f, 0.24f, 0.45f, 1.0f};
constexpr glm::vec4 kCoin{1.0f, 0.80f, 0.18f, 1.0f};
constexpr glm::vec4 kCoinMark{0.72f, 0.45f, 0.05f, 1.0f};

struct Tab {
    const char* name;
    const char* icon;
    const char* title;
};
// Listed from left to right in page order: 0 is the shop, 1 is home, 2 is the garage. A tab moved
// here without its page would stand for the wrong one.
constexpr Tab kTabs[] = {
    {"ShopTab", "$", "Shop"}, {"HomeTab", "\u2302", "Home"}, {"GarageTab", "\u25A3", "Garage"}};

// Places a page index widths to the right of the content's centre, at x = 0, 1080 and 2160 for the
// three pages. Page 2 is therefore centred once the content has moved 2160 to the left.
engine::GameObject& Page(engine::Scene& scene, const char* name, engine::GameObject& content, int index) {
    return Element(scene, name, content,
                   {{0.5f, 0.5f}, {kPageWidth * static_cast<float>(index), 0.0f}, {kPageWidth, 1920.0f}});
}

void ShopPage(engine::Scene& scene, engine::GameObject& content, MainMenuLayout& layout) {
    engine::GameObject& page = Page(scene, "ShopPage", content, 0);
    Label(Element(scene, "title", page, {{0.5f, 1.0f}, {0.0f, -330.0f}, {900.0f, 140.0f}}), "Shop", 110.0f,
          kTitle);
    engine::GameObject& card =
        Element(scene, "ShopCard", page, {{0.5f, 0.5f}, {0.0f, 60.0f}, {860.0f, 620.0f}});
    Panel(card, kCard, 50.0f, false);
    engine::Text& text =
        Label(Element(scene, "text", card, {{0.5f, 1.0f}, {0.0f, -190.0f}, {760.0f, 260.0f}}),
              "Coin packs and bundles of boosters for the levels ahead.", 50.0f, kCardTitle);
    text.wrap = true;
    // Handed to the caller through the layout, unlike the play button, which goes straight to the
    // menu.
    layout.storeButton = &RoundButton(scene, "MenuStoreButton", card,
                                      {{0.5f, 0.0f}, {0.0f, 130.0f}, {600.0f, 140.0f}}, kStoreButton, 70.0f);
    Label(Inset(scene, "text", layout.storeButton->gameObject(), 0.0f), "Open Store", 64.0f, kWhite);
}

// Sets the menu's play button itself but returns the level label, which Build then binds to the
// menu. The label's text is only a starting value.
engine::Text& HomePage(engine::Scene& scene, engine::GameObject& content, MainMenuUI& menu) {
    engine::GameObject& page = Page(scene, "HomePage", content, 1);
    Label(Element(scene, "title", page, {{0.5f, 1.0f}, {0.0f, -420.0f}, {1000.0f, 220.0f}}), "Curbside",
          180.0f, kTitle);
    engine::GameObject& badge =
        Element(scene, "levelBadge", page, {{0.5f, 0.5f}, {0.0f, 60.0f}, {620.0f, 170.0f}});
    // The radius is half the badge's height of 170, which rounds its ends fully.
    Panel(badge, kBadge, 85.0f, false);
    engine::Text& level = Label(Inset(scene, "levelText", badge, 10.0f), "Level 1", 96.0f, kWhite);
    menu.playButton = &RoundButton(scene, "playButton", page,
                                   {{0.5f, 0.5f}, {0.0f, -220.0f}, {560.0f, 200.0f}}, kPlay, 100.0f);
    Label(Inset(scene, "text", menu.playButton->gameObject(), 0.0f), "Play", 110.0f, kWhite);
    return level;
}

void GaragePage(engine::Scene& scene, engine::GameObject& content) {
    engine::GameObject& page = Page(scene, "GaragePage", content, 2);
    Label(Element(scene, "title", page, {{0.5f, 1.0f}, {0.0f, -330.0f}, {900.0f, 140.0f}}), "Garage", 110.0f,
          kTitle);
    struct Kind {
        const char* name;
        float length;
        glm::vec4 color;
    };
    const Kind kinds[] = {{"Short bus", 150.0f, {0.95f, 0.25f, 0.25f, 1.0f}},
                          {"Long bus", 240.0f, {0.98f, 0.80f, 0.15f, 1.0f}},
                          {"Very long bus", 330.0f, {0.25f, 0.55f, 0.95f, 1.0f}},
                          {"Double-decker", 240.0f, {0.30f, 0.78f, 0.40f, 1.0f}}};
    // The count has to match the table above, as the loop indexes it directly.
    for (int i = 0; i < 4; ++i) {
        // The rows are centred at 200, 10, -180 and -370; being 160 tall, they leave 30 units
        // between them.
        const float y = 200.0f - 190.0f * static_cast<float>(i);
        engine::GameObject& row =
            Element(scene, kinds[i].name, page, {{0.5f, 0.5f}, {0.0f, y}, {900.0f, 160.0f}});
        Panel(row, kCard, 40.0f, false);
        // Anchored to the row's left side and shifted by half its own length, so every bus starts
        // 60 units in, whatever its length. The longest, 330, is centred at 225 and ends at 390,
        // clear of the name, whose box starts at 520 in the 900 wide row.
        engine::GameObject& bus =
            Element(scene, "bus", row,
                    {{0.0f, 0.5f}, {60.0f + kinds[i].length * 0.5f, 0.0f}, {kinds[i].length, 90.0f}});
        Panel(bus, kinds[i].color, 24.0f, false);
        Label(Element(scene, "name", row, {{1.0f, 0.5f}, {-200.0f, 0.0f}, {360.0f, 100.0f}}), kinds[i].name,
              46.0f, kCardTitle);
    }
}

void BottomBar(engine::Scene& scene, engine::GameObject& root, MainMenuUI& menu) {
    // Centred 110 above the bottom edge, half its height of 220, so the bar rests on that edge.
    engine::GameObject& bar =
        Element(scene, "BottomBar", root, {{0.5f, 0.0f}, {0.0f, 110.0f}, {1080.0f, 220.0f}});
    Panel(bar, kBar, 0.0f);
    for (int i = 0; i < 3; ++i) {
        // Centres at -360, 0 and 360 with a width of 340 leave 20 units between tabs and 10 at
        // either end of the bar.
        const Place place{{0.5f, 0.5f}, {-360.0f + 360.0f * static_cast<float>(i), 0.0f}, {340.0f, 190.0f}};
        engine::GameObject& tab = Element(scene, kTabs[i].name, bar, place);
        engine::Image& face = Panel(tab, kTabUnselected, 40.0f);
        engine::Button& button = tab.AddComponent<engine::Button>();
        // Icon and title hang under one object, so that the tab button can handle them together
        // through a single transform.
        engine::GameObject& detail = Inset(scene, "detail", tab, 0.0f);
        Label(Element(scene, "icon", detail, {{0.5f, 0.5f}, {0.0f, 12.0f}, {200.0f, 90.0f}}), kTabs[i].icon,
              72.0f, kWhite);
        Label(Element(scene, "title", detail, {{0.5f, 0.5f}, {0.0f, -55.0f}, {300.0f, 60.0f}}),
              kTabs[i].title, 42.0f, kWhite);
        auto& tabButton = tab.AddComponent<BottomBarButton>();
        // Despite their names, these two fields take colours here, not sprites.
        tabButton.selectedButtonSprite = kTabSelected;
        tabButton.unselectedButtonSprite = kTabUnselected;
        tabButton.buttonImage = &face;
        tabButton.detailParent = &detail.transform();
        // Both lists grow in the same pass, so an index means the same tab in each of them and
        // also the page it stands for.
        menu.bottomBarButtons.push_back(&tabButton);
        menu.tabButtons.push_back(&button);
    }
}

} // namespace

MainMenuLayout MainMenuLayout::Build(engine::Scene& scene) {
    MainMenuLayout layout;
    engine::GameObject& root = scene.CreateObject("MainMenuUI");
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    root.SetActive(false); // the menu wakes once its widgets are in place
    engine::GameObject& background = Inset(scene, "MainMenuBackground", root, 0.0f);
    Panel(background, kSky, 0.0f);                                         // the lot stays out of reach
    engine::Button& swipeArea = background.AddComponent<engine::Button>(); // a swipe slides the pages
    // Added before its buttons, label and slider exist, which is why the root has to be inactive
    // by now; the fields are filled in by the steps that follow.
    MainMenuUI& menu = root.AddComponent<MainMenuUI>();
    layout.menu = &menu;

    engine::GameObject& content =
        Element(scene, "PageContent", root, {{0.5f, 0.5f}, {0.0f, 0.0f}, {kPageWidth, 1920.0f}});
    ShopPage(scene, content, layout);
    menu.levelText = &HomePage(scene, content, menu);
    GaragePage(scene, content);
    // The slider gets the shared parent of the pages, so moving that one rectangle moves all
    // three. A page added to the content also needs a higher page count and a tab of its own.
    auto& slider = root.AddComponent<engine::PageSlider>();
    slider.content = content.GetComponent<engine::RectTransform>();
    slider.pageWidth = kPageWidth;
    slider.pageCount = 3;
    slider.swipeArea = &swipeArea;
    menu.pageSlider = &slider;
    BottomBar(scene, root, menu);

    engine::GameObject& coinBadge =
        Element(scene, "menuCoinBadge", root, {{1.0f, 1.0f}, {-200.0f, -95.0f}, {330.0f, 110.0f}});
    Panel(coinBadge, kBadge, 55.0f, false);
    // The centre is 55 from the badge's left side, the same as the badge's corner radius, so the
    // coin sits concentric with the rounded end with a margin of 13 around it.
    engine::GameObject& coin =
        Element(scene, "coinIcon", coinBadge, {{0.0f, 0.5f}, {55.0f, 0.0f}, {84.0f, 84.0f}});
    Panel(coin, kCoin, 42.0f, false);
    Label(Inset(scene, "coinMark", coin, 0.0f), "$", 52.0f, kCoinMark);
    layout.coinText =
        &Label(Element(scene, "menuCoinText", coinBadge, {{0.5f, 0.5f}, {40.0f, 0.0f}, {220.0f, 100.0f}}),
               "0", 56.0f, kWhite);
    root.SetActive(true);
    // The layout carries plain pointers to widgets living in the scene, so they must not be used
    // once the menu's objects are destroyed.
    return layout;
}
