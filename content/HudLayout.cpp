/*
 * Builds the whole HUD in code as a tree of interface elements under one canvas and hands the
 * widgets to GameUI, which runs them. Build creates the root switched off, lets one helper after
 * another add its part, and switches the root on at the end. Some helpers fill the fields of
 * GameUI themselves; others return what they made and Build stores it. The order of creation
 * matters, since later siblings are drawn over earlier ones. The pictures come from one atlas that
 * is drawn on first use and shared from then on.
 */
#include "content/HudLayout.h"

#include "content/UiParts.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonAnim.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/ui/AddTimeFloatingUI.h"
#include "game/ui/BoosterButtonUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/NotificationPopUp.h"
#include "game/ui/PrivacyButton.h"
#include "game/ui/Settings.h"

#include <glm/vec4.hpp>

namespace {

using namespace ui_parts;

// The channels of these colours run from 0 to 1, unlike those of the colour lists in
// DifficultyBanner, which run from 0 to 255.
constexpr glm::vec4 kBadge{0.20f, 0.24f, 0.45f, 0.92f}; // the badges along the top
constexpr glm::vec4 kBadgeEdge{0.10f, 0.12f, 0.26f, 1.0f};
constexpr glm::vec4 kBarBack{0.08f, 0.10f, 0.22f, 1.0f};
constexpr glm::vec4 kBarFill{0.36f, 0.85f, 0.98f, 1.0f};
constexpr glm::vec4 kRoundButton{1.0f, 0.68f, 0.16f, 1.0f};
constexpr glm::vec4 kPassengerBooster{0.98f, 0.52f, 0.18f, 1.0f};
constexpr glm::vec4 kFreezeBooster{0.22f, 0.66f, 0.98f, 1.0f};
constexpr glm::vec4 kLine{0.12f, 0.14f, 0.30f, 0.80f};
constexpr glm::vec4 kLocked{0.42f, 0.45f, 0.52f, 1.0f};
constexpr glm::vec4 kCountBadge{0.93f, 0.18f, 0.25f, 1.0f};
constexpr glm::vec4 kBuy{0.30f, 0.78f, 0.30f, 1.0f};
constexpr glm::vec4 kCoin{1.0f, 0.80f, 0.18f, 1.0f};
constexpr glm::vec4 kCoinMark{0.72f, 0.45f, 0.05f, 1.0f};
constexpr glm::vec4 kPopup{0.10f, 0.12f, 0.28f, 0.94f};
constexpr glm::vec4 kFreezeLabel{0.55f, 0.90f, 1.0f, 1.0f};
// Partly transparent, so the level stays visible behind the open settings.
constexpr glm::vec4 kShade{0.02f, 0.03f, 0.08f, 0.62f};
constexpr glm::vec4 kCard{0.95f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec4 kCardTitle{0.20f, 0.24f, 0.45f, 1.0f};
constexpr glm::vec4 kOn{0.30f, 0.78f, 0.30f, 1.0f};
// Must stay opaque: the OFF mark hides the green ON look by lying over it.
constexpr glm::vec4 kOffMark{0.55f, 0.57f, 0.62f, 1.0f};
constexpr glm::vec4 kClose{0.93f, 0.30f, 0.30f, 1.0f};

// The round retry and settings buttons below the top bar, clear of the hardness badge under the level's.
constexpr float kRoundButtonY = -252.0f;

// Normal, hard and impossible: the badges along the top, the round buttons, the clock's snowflake.
const std::vector<glm::vec4> kBadgeByDifficulty{
    kBadge, {0.72f, 0.17f, 0.14f, 0.94f}, {0.38f, 0.09f, 0.48f, 0.94f}};
// The order is the same as in the badge list, and the first entry is the colour the buttons are
// built with, so a normal level looks like the freshly built HUD.
const std::vector<glm::vec4> kRoundButtonByDifficulty{
    kRoundButton, {0.96f, 0.40f, 0.20f, 1.0f}, {0.68f, 0.32f, 0.90f, 1.0f}};
const std::vector<glm::vec4> kFreezeByDifficulty{
    {0.36f, 0.78f, 1.0f, 1.0f}, {1.0f, 0.62f, 0.45f, 1.0f}, {0.86f, 0.62f, 1.0f, 1.0f}};

// Makes one look per colour, in the same order, so an index into the colours is also an index into
// the looks. The sprite is left at its default in all of them; they differ by colour alone.
std::vector<ImageLook> Tints(const std::vector<glm::vec4>& colors) {
    std::vector<ImageLook> looks;
    for (const glm::vec4& color : colors) {
        looks.push_back({engine::Sprite{}, color});
    }
    return looks;
}

void BuildTopBar(engine::Scene& scene, engine::GameObject& root, GameUI& hud) {
    // Positions count from the anchor to the element's centre, with y pointing up. Anchored at the
    // top left, this badge is centred 200 in and 95 down, so at 330 by 110 it spans 35 to 365
    // across and 40 to 150 down.
    engine::GameObject& levelBadge =
        Element(scene, "levelBadge", root, {{0.0f, 1.0f}, {200.0f, -95.0f}, {330.0f, 110.0f}});
    hud.levelBadge = &Panel(levelBadge, kBadge, 55.0f);
    hud.levelText = &Label(Inset(scene, "levelText", levelBadge, 8.0f), "Level 1", 54.0f, kWhite);
    // Overlaps the lower edge of the level badge like a tag: it reaches from 132 to 188 below the
    // top, while the badge ends at 150. The round buttons are centred at 252 with a half height of
    // 60, so they begin at 192, 4 below it.
    engine::GameObject& hardness =
        Element(scene, "hardnessBadge", root, {{0.0f, 1.0f}, {235.0f, -160.0f}, {250.0f, 56.0f}});
    hud.hardnessBadge = &Panel(hardness, kBadge, 28.0f, false);
    hud.hardnessText = &Label(Inset(scene, "hardnessText", hardness, 2.0f), "Hard", 34.0f, kWhite);
    hardness.SetActive(false);

    engine::GameObject& coinBadge =
        Element(scene, "coinBadge", root, {{1.0f, 1.0f}, {-200.0f, -95.0f}, {330.0f, 110.0f}});
    hud.coinBadge = &Panel(coinBadge, kBadge, 55.0f);
    engine::GameObject& coin =
        Element(scene, "coinIcon", coinBadge, {{0.0f, 0.5f}, {55.0f, 0.0f}, {84.0f, 84.0f}});
    Panel(coin, kCoin, 42.0f, false);
    Label(Inset(scene, "coinMark", coin, 0.0f), "$", 52.0f, kCoinMark);
    // The text box is moved 40 to the right of the badge's middle to make room for the coin: it
    // spans 95 to 315 of the 330, and the coin covers 13 to 97.
    engine::GameObject& coinText =
        Element(scene, "coinText", coinBadge, {{0.5f, 0.5f}, {40.0f, 0.0f}, {220.0f, 100.0f}});
    hud.coinText = &Label(coinText, "0", 56.0f, kWhite);

    engine::GameObject& timeBadge =
        Element(scene, "timeBadge", root, {{0.5f, 1.0f}, {0.0f, -120.0f}, {300.0f, 180.0f}});
    Panel(timeBadge, kBadgeEdge, 40.0f);
    engine::GameObject& face = Inset(scene, "timeBadgeFace", timeBadge, 8.0f);
    // The HUD gets the inner face, not the outer panel, so a tint for the difficulty leaves the
    // dark edge around it as it is.
    hud.timeBadge = &Panel(face, kBadge, 34.0f, false);
    engine::GameObject& freeze =
        Element(scene, "timeCountFreezeImage", timeBadge, {{0.0f, 1.0f}, {12.0f, -12.0f}, {64.0f, 64.0f}});
    hud.timeCountFreezeImage = &Panel(freeze, kFreezeByDifficulty[0], 32.0f, false);
    Label(Inset(scene, "freezeIcon", freeze, 0.0f), "\u2744", 44.0f, kWhite);
    engine::GameObject& time =
        Element(scene, "timeText", timeBadge, {{0.5f, 0.5f}, {0.0f, 20.0f}, {280.0f, 120.0f}});
    // Uses the HUD's own formatter, so the text before the first update already has the clock's
    // format.
    hud.timeText = &Label(time, GameUI::TimeText(0), GameUI::kSmallFontSize, kWhite);
    engine::GameObject& bar =
        Element(scene, "timerBar", timeBadge, {{0.5f, 0.0f}, {0.0f, 36.0f}, {240.0f, 26.0f}});
    Panel(bar, kBarBack, 13.0f, false);
    // With 4 taken off each side, the 26 high bar leaves a fill 18 high, whose radius of 9 rounds
    // its ends fully.
    engine::GameObject& fill = Inset(scene, "timerFillImage", bar, 4.0f);
    engine::Image& fillImage = Panel(fill, kBarFill, 9.0f, false);
    // The bar is shortened through the image's fill, so the element keeps its size and place.
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    hud.timerFillImage = &fillImage;

    engine::GameObject& inLine =
        Element(scene, "inlineBadge", root, {{0.5f, 1.0f}, {0.0f, -258.0f}, {260.0f, 64.0f}});
    Panel(inLine, kLine, 32.0f, false);
    hud.inlineText = &Label(Inset(scene, "inlineText", inLine, 4.0f), "0 in Line", 38.0f, kWhite);

    engine::Button& retry =
        RoundButton(scene, "retryButtonBadge", root,
                    {{0.0f, 1.0f}, {100.0f, kRoundButtonY}, {120.0f, 120.0f}}, kRoundButton, 60.0f);
    Label(Inset(scene, "retryIcon", retry.gameObject(), 0.0f), "\u21BB", 76.0f, kWhite);
    hud.retryButton = &retry;
    hud.retryButtonBadge = retry.gameObject().GetComponent<engine::Image>();

    hud.levelBadgeList = Tints(kBadgeByDifficulty);
    hud.timeBadgeList = Tints(kBadgeByDifficulty);
    hud.retryButtonBadgeList = Tints(kRoundButtonByDifficulty);
    // The image that goes with this list is the gear's, which Build assigns later, once the gear
    // exists.
    hud.pauseButtonBadgeList = Tints(kRoundButtonByDifficulty);
    hud.timeCountFreezeBadgeList = Tints(kFreezeByDifficulty);
}

// The HUD's pictures, drawn once, white, tinted by the images that show them: the padlock's shackle, and
// for the difficulty banner its turning burst of rays, its ribbons and its sparkle star.
engine::SpriteAtlas& Pictures() {
    static engine::SpriteAtlas pictures(1024); // its sprites point at its texture: it never moves
    // The lambda is called on the spot to initialize a static, so the shapes are added to the
    // atlas on the first call and not again. It uses the atlas, which therefore has to be declared
    // above it.
    static const bool drawn = [] {
        pictures.AddRing("Shackle", 96, 14.0f);
        pictures.AddPolygon("Burst", 448, 448, engine::SpriteAtlas::StarPoints(18, 0.62f));
        pictures.AddPolygon("Star", 96, 96, engine::SpriteAtlas::StarPoints(4, 0.38f));
        // a ribbon with notched ends; the impossible one has a row of spikes along both edges
        const std::vector<glm::vec2> ribbon{{0.0f, 0.12f}, {0.07f, 0.5f}, {0.0f, 0.88f},
                                            {1.0f, 0.88f}, {0.93f, 0.5f}, {1.0f, 0.12f}};
        // The points are fractions of the picture's size: the notch of 0.07 is about 39 of the 560
        // across. The banner shows the ribbon at 700 by 306, nearly the same proportions, so it is
        // not visibly stretched.
        pictures.AddPolygon("Ribbon", 560, 245, ribbon);
        std::vector<glm::vec2> spiked{{0.0f, 0.12f}, {0.07f, 0.5f}, {0.0f, 0.88f}};
        // The spikes share the span from 0.1 to 0.9, so each is 0.8 / 7, about 0.114, wide. Their
        // tips reach 0 and 1 on the y axis, using the 0.12 margins that the plain ribbon leaves
        // empty; the body keeps the same height in both.
        constexpr int kSpikes = 7;
        for (int i = 0; i < kSpikes; ++i) {
            // The product is a float before it is divided, so no integer division cuts it off. For
            // i = 0 the spike starts at 0.1 and has its tip at about 0.157; for i = 6 these are
            // about 0.786 and 0.843.
            const float from = 0.1f + 0.8f * i / kSpikes;
            const float step = 0.8f / kSpikes;
            spiked.insert(spiked.end(), {{from, 0.88f}, {from + step * 0.5f, 1.0f}});
        }
        spiked.insert(spiked.end(), {{0.9f, 0.88f}, {1.0f, 0.88f}, {0.93f, 0.5f}, {1.0f, 0.12f}});
        // Walks the other edge backwards, from 0.9 down to 0.1, because the points have to go
        // round the outline in one direction; a second pass from left to right would make the
        // shape cross itself.
        for (int i = kSpikes; i > 0; --i) {
            const float from = 0.1f + 0.8f * i / kSpikes;
            const float step = 0.8f / kSpikes;
            spiked.insert(spiked.end(), {{from, 0.12f}, {from - step * 0.5f, 0.0f}});
        }
        // Ends the last spike on the ribbon's edge before the outline returns to its first point.
        spiked.push_back({0.1f, 0.12f});
        pictures.AddPolygon("SpikedRibbon", 560, 245, spiked);
        return true;
    }();
    static_cast<void>(drawn);
    return pictures;
}

const engine::Sprite& Shackle() {
    // The sprite is copied once, but it still points at the atlas's texture. The name must match
    // the one the ring was added under.
    static const engine::Sprite ring = Pictures().Get("Shackle");
    return ring;
}

engine::GameObject& Coin(engine::Scene& scene, const char* name, engine::GameObject& parent,
                         const Place& place) {
    // Expects a square place: the radius and the size of the mark come from the width alone. The
    // 54 wide coin on a buy button gets a radius of 27, which makes it a circle, and a mark of
    // 32.4.
    engine::GameObject& coin = Element(scene, name, parent, place);
    Panel(coin, kCoin, place.size.x * 0.5f, false);
    Label(Inset(scene, "coinMark", coin, 0.0f), "$", place.size.x * 0.6f, kCoinMark);
    return coin;
}

// The widgets of one booster on their way from Booster to Build, which copies them into the GameUI
// fields of that booster. The pointers own nothing; the objects belong to the scene.
struct BoosterWidgets {
    engine::Button* use = nullptr;
    engine::Button* buy = nullptr;
    engine::GameObject* countObject = nullptr;
    engine::Text* countText = nullptr;
    engine::Text* priceText = nullptr;
    BoosterButtonUI* lock = nullptr;
};

// A booster: its lock around the use button with its icon and count badge, the buy button with the price
// that stands in for the badge once the stock is empty, and the padlock with the unlock level.
BoosterWidgets Booster(engine::Scene& scene, engine::GameObject& root, const std::string& name,
                       const std::string& lockName, float x, glm::vec4 color, const char* icon) {
    BoosterWidgets widgets;
    // The x parameter is an anchor, a fraction of the screen's width, so the boosters keep their
    // relative places on any width. The holder is centred 190 above the bottom edge and carries
    // the lock component.
    engine::GameObject& holder =
        Element(scene, lockName.c_str(), root, {{x, 0.0f}, {0.0f, 190.0f}, {220.0f, 220.0f}});
    const Place whole{{0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f}};
    widgets.use = &RoundButton(scene, (name + "Button").c_str(), holder, whole, color, 60.0f);
    // Relies on RoundButton putting the image on the button's own object; the result is used
    // without a check.
    engine::Image& face = *widgets.use->gameObject().GetComponent<engine::Image>();
    engine::GameObject& iconObject = Inset(scene, "icon", widgets.use->gameObject(), 20.0f);
    Label(iconObject, icon, 120.0f, kWhite);

    // Groups the count badge and the buy button, so that the lock can switch both through one
    // object while the HUD still controls each by itself.
    engine::GameObject& stock = Inset(scene, (name + "Stock").c_str(), holder, 0.0f);
    engine::GameObject& badge = Element(scene, (name + "CountObject").c_str(), stock,
                                        {{1.0f, 1.0f}, {-10.0f, -10.0f}, {86.0f, 86.0f}});
    Panel(badge, kCountBadge, 43.0f, false);
    widgets.countObject = &badge;
    widgets.countText = &Label(Inset(scene, (name + "CountText").c_str(), badge, 0.0f), "2", 50.0f, kWhite);
    // Straddles the lower edge of the holder: with its centre 8 below that edge and a height of
    // 76, it reaches from 46 below to 30 above.
    widgets.buy = &RoundButton(scene, (name + "BuyButton").c_str(), stock,
                               {{0.5f, 0.0f}, {0.0f, -8.0f}, {200.0f, 76.0f}}, kBuy, 38.0f);
    Coin(scene, "coinIcon", widgets.buy->gameObject(), {{0.0f, 0.5f}, {40.0f, 0.0f}, {54.0f, 54.0f}});
    widgets.priceText = &Label(Element(scene, (name + "BuyPriceText").c_str(), widgets.buy->gameObject(),
                                       {{0.5f, 0.5f}, {26.0f, 0.0f}, {130.0f, 70.0f}}),
                               "1", 46.0f, kWhite);

    // Created after the button and the stock, so it covers them while the booster is locked.
    engine::GameObject& locked = Inset(scene, (name + "Locked").c_str(), holder, 0.0f);
    Panel(locked, kLocked, 60.0f); // takes the presses of a locked booster
    // Created before the padlock's body, which hides the ring's lower part: the ring spans 7 to 77
    // above the middle and the body ends at 35, so what remains visible looks like a shackle.
    engine::GameObject& shackle =
        Element(scene, "shackle", locked, {{0.5f, 0.5f}, {0.0f, 42.0f}, {70.0f, 70.0f}});
    engine::Image& ring = Panel(shackle, kWhite, 0.0f, false);
    ring.sprite = Shackle();
    engine::GameObject& body =
        Element(scene, "padlock", locked, {{0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 70.0f}});
    Panel(body, kWhite, 14.0f, false);
    // Centred 44 above the holder's lower edge, which is 66 below its middle. At 60 high the text
    // starts 36 below the middle, just under the padlock's body, which ends at 35.
    engine::GameObject& level =
        Element(scene, "unlockLevelText", locked, {{0.5f, 0.0f}, {0.0f, 44.0f}, {200.0f, 60.0f}});
    engine::Text& levelText = Label(level, "Level 5", 42.0f, kWhite);

    auto& lock = holder.AddComponent<BoosterButtonUI>();
    lock.buttonBg = &face;
    // The use button is in neither list: it stays in place in both states, and its background is
    // passed separately. What changes is the lock cover on one side, the icon and the stock on the
    // other.
    lock.lockedObjects = {&locked};
    lock.unlockedObjects = {&iconObject, &stock};
    lock.unlockLevelText = &levelText;
    lock.rectTransform = holder.GetComponent<engine::RectTransform>();
    widgets.lock = &lock;
    return widgets;
}

NotificationPopUp& Notification(engine::Scene& scene, engine::GameObject& root) {
    engine::GameObject& popup =
        Element(scene, "notificationPopUp", root, {{0.5f, 0.0f}, {0.0f, 430.0f}, {900.0f, 190.0f}});
    Panel(popup, kPopup, 40.0f);
    engine::GameObject& text = Inset(scene, "notificationText", popup, 24.0f);
    engine::Text& label = Label(text, "", 44.0f, kWhite);
    label.wrap = true;
    auto& notification = popup.AddComponent<NotificationPopUp>();
    notification.notificationText = &label;
    // The button sits on the popup's own object, so the whole card is the area to tap, not a part
    // of it.
    notification.button = &popup.AddComponent<engine::Button>();
    popup.SetActive(false);
    return notification;
}

// A switch row of the settings: the name on the left, and on the right the green "ON" look under a
// see-through button whose first child, the grey "OFF" mark, covers the look while the switch is off.
engine::Button& Switch(engine::Scene& scene, engine::GameObject& card, const char* name, const char* title,
                       float y) {
    engine::GameObject& row = Element(scene, (std::string(name) + "Row").c_str(), card,
                                      {{0.5f, 1.0f}, {0.0f, y}, {700.0f, 130.0f}});
    Label(Element(scene, "title", row, {{0.0f, 0.5f}, {170.0f, 0.0f}, {340.0f, 110.0f}}), title, 56.0f,
          kCardTitle);
    // The look and the button share one place, so that the OFF mark, which fills the button,
    // covers the look exactly.
    const Place place{{1.0f, 0.5f}, {-130.0f, 0.0f}, {240.0f, 110.0f}};
    engine::GameObject& on = Element(scene, "onLook", row, place);
    Panel(on, kOn, 55.0f, false);
    Label(Inset(scene, "onText", on, 0.0f), "ON", 50.0f, kWhite);
    engine::GameObject& object = Element(scene, name, row, place);
    Panel(object, glm::vec4(0.0f), 55.0f);
    object.AddComponent<engine::ButtonAnim>();
    engine::Button& toggle = object.AddComponent<engine::Button>();
    // Must remain the first child of the button; anything created under the button before it would
    // take its role as the mark that is shown and hidden.
    engine::GameObject& off = Inset(scene, "offMark", object, 0.0f);
    Panel(off, kOffMark, 55.0f, false);
    Label(Inset(scene, "offText", off, 0.0f), "OFF", 50.0f, kWhite);
    return toggle;
}

// The settings' gear along the top.
engine::Button& SettingsGear(engine::Scene& scene, engine::GameObject& root) {
    // Mirrors the retry button: the same size and height, 100 in from the right edge instead of
    // the left.
    engine::Button& gear =
        RoundButton(scene, "SettingsButton", root, {{1.0f, 1.0f}, {-100.0f, kRoundButtonY}, {120.0f, 120.0f}},
                    kRoundButton, 60.0f);
    Label(Inset(scene, "settingsIcon", gear.gameObject(), 0.0f), "\u2699", 80.0f, kWhite);
    return gear;
}

// The panel the gear opens, whose shade over the whole screen takes every press while it is open, so that
// no bus moves while the clock stands still.
Settings& SettingsPanel(engine::Scene& scene, engine::GameObject& root, engine::Button& gear) {
    // The holder carries the Settings component and stays active, while the panel below it is what
    // opens and closes. On the panel itself the component would be switched off together with it.
    engine::GameObject& holder = Inset(scene, "Settings", root, 0.0f);
    engine::GameObject& panel = Inset(scene, "SettingsPanel", holder, 0.0f);
    Panel(panel, kShade, 0.0f);
    engine::GameObject& card =
        Element(scene, "SettingsCard", panel, {{0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 1140.0f}});
    Panel(card, kCard, 60.0f);
    Label(Element(scene, "SettingsTitle", card, {{0.5f, 1.0f}, {0.0f, -95.0f}, {700.0f, 110.0f}}), "Settings",
          80.0f, kCardTitle);
    // Centred 20 inside the card's corner with a half size of 55, so it sticks out 35 past both
    // edges.
    engine::Button& close = RoundButton(scene, "SettingsCloseButton", card,
                                        {{1.0f, 1.0f}, {-20.0f, -20.0f}, {110.0f, 110.0f}}, kClose, 55.0f);
    Label(Inset(scene, "closeIcon", close.gameObject(), 0.0f), "\u2716", 56.0f, kWhite);
    // The rows are 130 high and their centres 160 apart, which leaves 30 between them. A further
    // switch at this spacing would run into the retry button, so the buttons below would have to
    // move down.
    engine::Button& sound = Switch(scene, card, "SoundButton", "Sound", -260.0f);
    engine::Button& vibration = Switch(scene, card, "VibrationButton", "Vibration", -420.0f);
    engine::Button& colorBlind = Switch(scene, card, "ColorBlindButton", "Colour-blind", -580.0f);
    engine::Button& retry =
        RoundButton(scene, "SettingsRetryButton", card, {{0.5f, 1.0f}, {0.0f, -770.0f}, {600.0f, 130.0f}},
                    kRoundButton, 65.0f);
    Label(Inset(scene, "retryText", retry.gameObject(), 0.0f), "Retry Level", 56.0f, kWhite);
    engine::Button& privacy = RoundButton(scene, "PrivacyButton", card,
                                          {{0.5f, 1.0f}, {0.0f, -950.0f}, {600.0f, 110.0f}}, kBadge, 55.0f);
    Label(Inset(scene, "privacyText", privacy.gameObject(), 0.0f), "Privacy Policy", 46.0f, kWhite);
    privacy.gameObject().AddComponent<PrivacyButton>().button = &privacy;
    panel.SetActive(false);

    Settings& settings = holder.AddComponent<Settings>();
    settings.soundButtonsList = {&sound};
    settings.vibrationButtonsList = {&vibration};
    settings.colorBlindButtonsList = {&colorBlind};
    settings.settingsButton = &gear;
    settings.closeButton = &close;
    settings.retryButton = &retry;
    settings.settingsPanel = &panel;
    return settings;
}

// The banner of a hard or impossible level over the middle of the screen: a burst of rays that turns
// behind a ribbon with the text, and stars that sparkle round it; hidden until a level asks for it.
void DifficultyBanner(engine::Scene& scene, engine::GameObject& root, GameUI& hud) {
    engine::GameObject& banner =
        Element(scene, "levelDifficultyInfoObject", root, {{0.5f, 0.5f}, {0.0f, 180.0f}, {820.0f, 820.0f}});
    // Created first, so the ribbon and the stars are drawn over the rays.
    engine::GameObject& burst = Inset(scene, "levelDifficultyInfoBg", banner, 0.0f);
    engine::Image& rays = Panel(burst, kWhite, 0.0f, false);
    rays.sprite = Pictures().Get("Burst");
    hud.levelDifficultyInfoBg = &rays;
    hud.levelDifficultyInfoBgList = {{90, 160, 255, 170}, {255, 168, 40, 190}, {196, 70, 255, 190}};

    engine::GameObject& picture =
        Element(scene, "levelDifficultyInfoImage", banner, {{0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 306.0f}});
    hud.levelDifficultyInfoImage = &Panel(picture, kWhite, 0.0f, false);
    // The first entry stands for a normal level, which has no banner. The transparent look keeps
    // its place, so that hard is at index 1 and impossible at 2, as in the other lists.
    hud.levelDifficultInfoSpriteList = {{engine::Sprite{}, glm::vec4(0.0f)},
                                        {Pictures().Get("Ribbon"), {0.86f, 0.20f, 0.14f, 1.0f}},
                                        {Pictures().Get("SpikedRibbon"), {0.40f, 0.10f, 0.52f, 1.0f}}};
    engine::GameObject& text = Inset(scene, "levelDifficuiltyInfoText", picture, 30.0f);
    engine::Text& label = Label(text, "HARD\nLEVEL", 92.0f, kWhite);
    label.wrap = true;
    hud.levelDifficuiltyInfoText = &label;
    hud.difficultyInfoTextColorList = {{255, 255, 255, 255}, {255, 240, 200, 255}, {255, 226, 255, 255}};

    engine::GameObject& stars = Inset(scene, "levelDifficultyInfoStarsParent", banner, 0.0f);
    hud.levelDifficultyInfoStarsParent = &stars;
    // Offsets from the centre of the banner, and the side of each square star. The loop adds
    // whatever is listed to the HUD, so a star can be added or dropped here alone.
    const struct {
        glm::vec2 at;
        float size;
    } sparkles[] = {{{-330.0f, 200.0f}, 110.0f}, {{300.0f, 230.0f}, 90.0f}, {{360.0f, -150.0f}, 120.0f},
                    {{-290.0f, -210.0f}, 86.0f}, {{40.0f, 300.0f}, 70.0f},  {{-20.0f, -300.0f}, 76.0f}};
    for (const auto& sparkle : sparkles) {
        engine::GameObject& star = Element(scene, "levelDifficultInfoStar", stars,
                                           {{0.5f, 0.5f}, sparkle.at, {sparkle.size, sparkle.size}});
        engine::Image& image = Panel(star, {1.0f, 0.92f, 0.45f, 1.0f}, 0.0f, false);
        image.sprite = Pictures().Get("Star");
        hud.levelDifficultInfoStars.push_back(&image);
    }
    hud.levelDifficultyInfoObject = &banner;
    banner.SetActive(false);
}

// The feedback banner: a card with a title and a line of text, parked above the top edge and slid down
// over the top bar when the game has something to tell (a pressed bus that may not move).
void FeedbackBanner(engine::Scene& scene, engine::GameObject& root, GameUI& hud) {
    // The parked height is a constant of GameUI, so the place built here and the one the HUD uses
    // cannot drift apart.
    const Place parked{{0.5f, 1.0f}, {0.0f, GameUI::kBannerParkedY}, {920.0f, 220.0f}};
    engine::GameObject& banner = Element(scene, "staticBusFeedbackObject", root, parked);
    Panel(banner, kCard, 44.0f, false);
    // Fills the top 88 of the 220 high card, which leaves 132 for the text. That text is centred
    // 66 above the lower edge, the middle of what is left.
    engine::GameObject& stripe =
        Element(scene, "feedbackStripe", banner, {{0.5f, 1.0f}, {0.0f, -44.0f}, {920.0f, 88.0f}});
    Panel(stripe, kBadge, 44.0f, false);
    hud.notificationFeedbackTitle =
        &Label(Inset(scene, "notificationFeedbackTitle", stripe, 4.0f), "", 54.0f, kWhite);
    engine::GameObject& text =
        Element(scene, "notificationFeedbackText", banner, {{0.5f, 0.0f}, {0.0f, 66.0f}, {880.0f, 110.0f}});
    hud.notificationFeedbackText = &Label(text, "", 50.0f, kCardTitle);
    // a long notice shrinks to the card's width rather than run off its sides
    hud.notificationFeedbackText->bestFit = true;
    hud.notificationFeedbackText->minSize = 30.0f;
    // The same as the label's own size, so a short notice is shown at 50 and a long one shrinks to
    // 30 at the least.
    hud.notificationFeedbackText->maxSize = 50.0f;
    // The HUD keeps the rect transform rather than the object, since sliding the banner means
    // changing its position.
    hud.staticBusFeedbackObject = banner.GetComponent<engine::RectTransform>();
    banner.SetActive(false);
}

// The flying "+{0} sec." label, spawned from the level pool.
const engine::Prefab& AddTimeLabel() {
    // Static because GameUI keeps a pointer to the prefab, which must therefore outlive the HUD.
    // The function captures nothing and takes the scene from the root it is given, so it is not
    // tied to the scene of the first call.
    static const engine::Prefab prefab{"AddTimeFloatingUI", [](engine::GameObject& root) {
                                           auto& rect = root.AddComponent<engine::RectTransform>();
                                           rect.sizeDelta = {300.0f, 90.0f};
                                           auto& group = root.AddComponent<engine::CanvasGroup>();
                                           // The label flies over the playing field and the
                                           // buttons and must not swallow the presses meant for
                                           // them.
                                           group.blocksRaycasts = false;
                                           engine::GameObject& text =
                                               root.scene().CreateObject("secondsText", &root.transform());
                                           auto& textRect = text.AddComponent<engine::RectTransform>();
                                           // Anchored to all four corners with no extra size, the
                                           // text fills the 300 by 90 root.
                                           textRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
                                           textRect.sizeDelta = {0.0f, 0.0f};
                                           engine::Text& label = Label(text, "", 60.0f, kFreezeLabel);
                                           auto& floating = root.AddComponent<AddTimeFloatingUI>();
                                           floating.canvasGroup = &group;
                                           floating.rectTransform = &rect;
                                           floating.secondsText = &label;
                                       }};
    return prefab;
}

} // namespace

// The returned HUD belongs to the scene. The helpers run in drawing order, from the top bar up to
// the settings panel, so a new part goes in between according to what it should cover.
GameUI& HudLayout::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("GameUI");
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // scaled by the width alone: the window is never wider than 9:16, so the bars along the top and the
    // bottom always fit across, and a taller screen only has more room between them
    canvas.matchWidthOrHeight = 0.0f;
    root.SetActive(false); // the game UI wakes once its widgets are in place
    GameUI& hud = root.AddComponent<GameUI>();
    BuildTopBar(scene, root, hud);
    const BoosterWidgets passenger =
        Booster(scene, root, "PassangerBooster", "PassangerBooster", 0.3f, kPassengerBooster, "\u26A1");
    // The passenger booster keeps the lock's default trigger level; the freeze booster below gets
    // its own.
    passenger.lock->unlockNotification =
        "Passenger booster unlocked!\nTap it to send waiting passengers to their buses.";
    hud.PassangerBoosterButton = passenger.use;
    hud.PassangerBoosterBuyButton = passenger.buy;
    hud.PassangerBoosterCountObject = passenger.countObject;
    hud.PassangerBoosterCountText = passenger.countText;
    hud.PassangerBoosterBuyPriceText = passenger.priceText;
    hud.PassangerBooster = passenger.lock;
    const BoosterWidgets freeze =
        Booster(scene, root, "FreezeTimeBooster", "TimeBooster", 0.7f, kFreezeBooster, "\u2744");
    freeze.lock->triggerLevel = kFreezeTimeUnlockLevel;
    freeze.lock->unlockNotification = "Freeze time unlocked!\nTap it to add seconds to the clock.";
    hud.FreezeTimeBoosterButton = freeze.use;
    hud.FreezeTimeBoosterBuyButton = freeze.buy;
    hud.FreezeTimeBoosterCountObject = freeze.countObject;
    hud.FreezeTimeBoosterCountText = freeze.countText;
    hud.FreezeTimeBoosterBuyPriceText = freeze.priceText;
    hud.TimeBooster = freeze.lock;
    hud.notificationPopUp = &Notification(scene, root);
    hud.addTimeFloatingPf = &AddTimeLabel();
    DifficultyBanner(scene, root, hud);
    // The gear and its panel are built by separate functions so that the feedback banner can come
    // between them. The panel needs the gear to connect its button, so the gear has to exist
    // first.
    engine::Button& gear = SettingsGear(scene, root);
    hud.pauseButtonBadge = gear.gameObject().GetComponent<engine::Image>();
    FeedbackBanner(scene, root, hud); // over the buttons along the top, under the open settings
    SettingsPanel(scene, root, gear);
    // Wakes the components now that their fields are set. The parts switched off one by one, such
    // as the popup, the banners and the settings panel, have their own flag and stay hidden.
    root.SetActive(true);
    return hud;
}
