/*
 * Builds, in code, the object trees for the end of a level: the win screen, the out-of-time screen
 * and the popup for a newly unlocked feature. Build makes each on a root canvas of its own, and
 * the helpers above it put together cards, buttons, coin amounts and the multiplier dial from the
 * shared ui_parts pieces. The builders lay out and wire: they store raw pointers to the widgets in
 * the fields of the UI components, so those widgets must live as long as the components use them.
 * Positions are offsets from an anchor on the parent, y upwards, and backgrounds are created
 * before what lies on them. Everything starts hidden, the two screens by an inactive content
 * object, the popup by its canvas group.
 */
#include "content/LevelEndScreens.h"

#include "content/FeatureIcons.h"
#include "content/UiParts.h"
#include "content/UiSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonAnim.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CoinCounterUI.h"
#include "game/ui/CoinSpawnerUI.h"
#include "game/ui/FeatureProgressUI.h"
#include "game/ui/FeatureUnlockedUI.h"
#include "game/ui/FlyingCoin.h"
#include "game/ui/LevelCompletedMultiplier.h"
#include "game/ui/LevelCompletedUI.h"
#include "game/ui/LevelEndIndicator.h"
#include "game/ui/LevelFailedUI.h"
#include "game/ui/StarAnim.h"

#include <glm/vec4.hpp>

#include <string>

namespace {

// Colours are red, green, blue, alpha. The alpha of 0.78 keeps the lot faintly visible behind a
// screen.
constexpr glm::vec4 kDim{0.03f, 0.08f, 0.16f, 0.78f};
constexpr glm::vec4 kCard{1.0f, 0.97f, 0.9f, 1.0f};
constexpr glm::vec4 kCardShadow{0.0f, 0.0f, 0.0f, 0.28f};
constexpr glm::vec4 kWinBand{1.0f, 0.62f, 0.13f, 1.0f};
constexpr glm::vec4 kLoseBand{0.89f, 0.27f, 0.3f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.2f, 0.22f, 0.33f, 1.0f};
constexpr glm::vec4 kSoftInk{0.48f, 0.5f, 0.6f, 1.0f};
constexpr glm::vec4 kStarGold{1.0f, 0.8f, 0.12f, 1.0f};
constexpr glm::vec4 kStarSlot{0.86f, 0.82f, 0.74f, 1.0f};
constexpr glm::vec4 kCoinGold{1.0f, 0.78f, 0.1f, 1.0f};
constexpr glm::vec4 kGreen{0.3f, 0.76f, 0.27f, 1.0f};
constexpr glm::vec4 kBlue{0.18f, 0.55f, 0.93f, 1.0f};
constexpr glm::vec4 kPill{0.06f, 0.13f, 0.24f, 0.85f};

// The dial's zones from the needle's left end to its right end: multiplier, colour.
struct Zone {
    int multiplier;
    glm::vec4 color;
};
// The order is the layout: entry 0 becomes the leftmost zone. Dial derives the zone width from the
// number of entries, so adding one narrows them all, while the labels keep their fixed size and
// may start to overlap.
constexpr Zone kZones[] = {{2, {0.33f, 0.72f, 0.95f, 1.0f}},
                           {3, {0.45f, 0.8f, 0.35f, 1.0f}},
                           {5, {1.0f, 0.55f, 0.16f, 1.0f}},
                           {3, {0.45f, 0.8f, 0.35f, 1.0f}},
                           {2, {0.33f, 0.72f, 0.95f, 1.0f}}};
constexpr int kCoinWidgets = 5;

using ui_parts::Element;
using ui_parts::Fill;
using ui_parts::Inset;
using ui_parts::Label;
using ui_parts::Picture;

// A card with a soft shadow and a coloured title band across its top.
engine::GameObject& Card(engine::Scene& scene, engine::GameObject& screen, glm::vec2 size, float y,
                         glm::vec4 band, const std::string& title) {
    // The shadow is a sibling of the panel, made first so that it lies behind, and 14 units lower
    // so that its edge shows. Moving or hiding the returned card alone would therefore leave the
    // shadow where it is.
    Fill(Element(scene, "PanelShadow", screen, {0.5f, 0.5f}, {0.0f, y - 14.0f}, size), kCardShadow, 64.0f);
    engine::GameObject& card = Element(scene, "Panel", screen, {0.5f, 0.5f}, {0.0f, y}, size);
    Fill(card, kCard, 64.0f);
    // Centred on the card's top edge, the band stands 85 units above it, reaches 85 down into it
    // and overhangs 30 on each side. Content placed from the top of the card has to start below
    // those 85 units.
    engine::GameObject& ribbon =
        Element(scene, "Title", card, {0.5f, 1.0f}, {0.0f, 0.0f}, {size.x + 60.0f, 170.0f});
    Fill(ribbon, band, 44.0f);
    Label(ribbon, title, 80.0f, kWhite);
    return card;
}

// A pressable rounded button with a darker lip under it and its label; the label's text is what a
// script taps. Hiding the button's object hides all of it.
engine::Button& ButtonWithLabel(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                glm::vec2 position, glm::vec2 size, glm::vec4 color, const std::string& text,
                                engine::Text** label = nullptr) {
    engine::GameObject& object = Element(scene, name, parent, {0.5f, 0.5f}, position, size);
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<engine::ButtonAnim>();
    // The lip has the face's size but sits 12 units lower, so just a strip of it shows. Scaling
    // the colour by 0.7 darkens it, and the factor of 1 leaves alpha as it was. A corner radius of
    // half the height gives round ends.
    Fill(Element(scene, name + "Lip", object, {0.5f, 0.5f}, {0.0f, -12.0f}, size),
         color * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), size.y * 0.5f);
    engine::GameObject& face = Inset(scene, name + "Face", object);
    // The face is the part marked to catch presses, while the Button component sits on its parent
    // object.
    Fill(face, color, size.y * 0.5f).raycastTarget = true;
    engine::Text& caption = Label(Inset(scene, name + "Text", face), text, 64.0f, kWhite);
    // Callers that want something other than plain text on the button ask for the caption here,
    // and reach the face through the caption's parent.
    if (label != nullptr) {
        *label = &caption;
    }
    return button;
}

// A coin with an amount beside it, centred on the point.
engine::Text& CoinAmount(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         glm::vec2 position, const std::string& amount, glm::vec4 color, float size) {
    // Both offsets scale with size, so coin and text keep their proportions. With size 80 the coin
    // is 88 wide around x = -80, and the text box is 240 wide around x = 44, starting at -76.
    Picture(Element(scene, name + "Coin", parent, {0.5f, 0.5f}, position - glm::vec2(size * 1.0f, 0.0f),
                    {size * 1.1f, size * 1.1f}),
            "coin", kCoinGold);
    engine::GameObject& text = Element(scene, name, parent, {0.5f, 0.5f},
                                       position + glm::vec2(size * 0.55f, 0.0f), {size * 3.0f, size});
    return Label(text, amount, size, color);
}

// The balance in a pill at the top right: what the reward's coins fly into.
engine::Transform& CoinCounter(engine::Scene& scene, engine::GameObject& screen) {
    // The returned transform is the icon's and not the pill's, so that coins aim at the drawn
    // coin. The pill hangs from the top right corner and spans x from -340 to -40.
    engine::GameObject& pill =
        Element(scene, "CoinCounter", screen, {1.0f, 1.0f}, {-190.0f, -110.0f}, {300.0f, 96.0f});
    Fill(pill, kPill, 48.0f);
    engine::GameObject& icon =
        Element(scene, "CoinCounterIcon", pill, {0.0f, 0.5f}, {40.0f, 0.0f}, {104.0f, 104.0f});
    Picture(icon, "coin", kCoinGold);
    // Shifted 30 to the right to leave room for the icon, which overlaps the pill's left end.
    engine::GameObject& text =
        Element(scene, "CoinCounterText", pill, {0.5f, 0.5f}, {30.0f, 0.0f}, {200.0f, 80.0f});
    auto& counter = pill.AddComponent<CoinCounterUI>();
    counter.coinText = &Label(text, "0", 54.0f, kWhite);
    return icon.transform();
}

// Lays three grey slots with a gold star exactly over each, so that a slot shows wherever its star
// is not drawn. The stars go into starz from left to right, which is the order LevelCompletedUI
// gets them in.
void Stars(engine::Scene& scene, engine::GameObject& card, LevelCompletedUI& screen) {
    // Measured from the card's top edge. The middle star is 240 high around -215, so its top is at
    // -95, just clear of the title band that ends at -85.
    const glm::vec2 places[] = {{-230.0f, -250.0f}, {0.0f, -215.0f}, {230.0f, -250.0f}};
    const float sizes[] = {190.0f, 240.0f, 190.0f};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        Picture(Element(scene, name + "Slot", card, {0.5f, 1.0f}, places[i], {sizes[i], sizes[i]}), "star",
                kStarSlot);
        engine::GameObject& star = Element(scene, name, card, {0.5f, 1.0f}, places[i], {sizes[i], sizes[i]});
        Picture(star, "star", kStarGold);
        screen.starz.push_back(star.GetComponent<engine::RectTransform>());
    }
}

// Two twinkling stars taking turns around the landed ones.
void Twinkles(engine::Scene& scene, engine::GameObject& card) {
    // The area spans 80 to 380 units below the card's top and 410 to each side, which takes in all
    // three stars. Both twinkles start at its centre.
    engine::GameObject& area =
        Element(scene, "Twinkles", card, {0.5f, 1.0f}, {0.0f, -230.0f}, {820.0f, 300.0f});
    auto& twinkles = area.AddComponent<StarAnim>();
    twinkles.targetTransform = area.GetComponent<engine::RectTransform>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& star = Element(scene, "Twinkle" + std::to_string(i + 1), area, {0.5f, 0.5f},
                                           {0.0f, 0.0f}, {110.0f, 110.0f});
        Picture(star, "twinkle_2", {1.0f, 0.72f, 0.18f, 1.0f});
        twinkles.rectTransforms.push_back(star.GetComponent<engine::RectTransform>());
    }
}

// The multiplier dial under the continue button: zones on an arc over a pivot, the needle swinging across
// them, the multiplier under it and the rewarded button below. Shown only when something can earn the
// reward.
void Dial(engine::Scene& scene, engine::GameObject& screen, LevelCompletedUI& ui) {
    constexpr float kPivotY = 130.0f; // above the dial's bottom edge
    constexpr float kRadius = 230.0f; // from the pivot to the zones' centres
    engine::GameObject& dial =
        Element(scene, "MultiplierDial", screen, {0.5f, 0.5f}, {0.0f, -580.0f}, {760.0f, 420.0f});
    // The whole swing runs from +kSwingAngle on the left to -kSwingAngle on the right and is
    // shared out equally: with five zones each one takes 0.4 of kSwingAngle.
    const float step = 2.0f * LevelEndIndicator::kSwingAngle / static_cast<float>(std::size(kZones));
    engine::GameObject& pivot =
        Element(scene, "NeedlePivot", dial, {0.5f, 0.0f}, {0.0f, kPivotY}, {10.0f, 10.0f});
    // The offset is half the needle's length, which puts its foot on the pivot: it is 207 long
    // around y = 103.5, so it runs from 0 to 207. The zones begin at 187 straight above the pivot,
    // so the tip just reaches them.
    engine::GameObject& needle =
        Element(scene, "Needle", pivot, {0.5f, 0.5f}, {0.0f, kRadius * 0.45f}, {20.0f, kRadius * 0.9f});
    Fill(needle, kInk, 10.0f);
    auto& indicator = needle.AddComponent<LevelEndIndicator>();
    indicator.levelCompletedUI = &ui;
    // Negative angles lie to the right, so the needle starts at the right end, over the last zone.
    indicator.startAngle = -LevelEndIndicator::kSwingAngle;
    for (size_t i = 0; i < std::size(kZones); ++i) {
        // zone 0 is on the left, where the needle's angle is largest
        const float maxAngle = LevelEndIndicator::kSwingAngle - step * static_cast<float>(i);
        // For the middle zone, i = 2, the bounds are +0.2 and -0.2 of kSwingAngle, so its centre
        // is 0 and it sits straight above the pivot.
        const float minAngle = maxAngle - step;
        const float centre = glm::radians((minAngle + maxAngle) * 0.5f);
        // Zero degrees points up and positive angles turn left, hence the minus before the sine.
        // The zone labels are moved along the arc but not rotated.
        const glm::vec2 at{-std::sin(centre) * kRadius, kPivotY + std::cos(centre) * kRadius};
        engine::GameObject& zone =
            Element(scene, "Zone" + std::to_string(i + 1), dial, {0.5f, 0.0f}, at, {120.0f, 86.0f});
        auto& multiplier = zone.AddComponent<LevelCompletedMultiplier>();
        multiplier.multiplier = kZones[i].multiplier;
        // The outer bounds of the two end zones are widened to 180 degrees either way, so that an
        // angle at or slightly past the end of the swing still belongs to a zone. The position
        // above is worked out from the bounds before widening, otherwise the end zones would be
        // drawn in the wrong place.
        multiplier.minAngle = i + 1 == std::size(kZones) ? -180.0f : minAngle;
        multiplier.maxAngle = i == 0 ? 180.0f : maxAngle;
        engine::GameObject& label = Inset(scene, "ZoneLabel", zone);
        Fill(label, kZones[i].color, 30.0f);
        Label(Inset(scene, "ZoneText", label), std::to_string(kZones[i].multiplier) + "x", 50.0f, kWhite);
        indicator.zones.push_back(&multiplier);
    }
    // Made after the needle and the zones so that it covers the needle's foot.
    Fill(Element(scene, "NeedleHub", dial, {0.5f, 0.0f}, {0.0f, kPivotY}, {70.0f, 70.0f}), kInk, 35.0f);
    engine::GameObject& result =
        Element(scene, "MultiplierResult", dial, {0.5f, 0.0f}, {0.0f, 55.0f}, {300.0f, 70.0f});
    ui.multiplierResultCurrentMultpText = &Label(result, "", 56.0f, kWhite);
    ui.multiplierDial = &dial;

    engine::Text* caption = nullptr;
    // The button hangs below the dial's own rectangle, yet it is the dial's child, so hiding
    // multiplierDial takes it away too. From the screen's centre it lies at -580 - 300 = -880.
    ui.rwButton = &ButtonWithLabel(scene, "RewardButton", dial, {0.0f, -300.0f}, {560.0f, 140.0f}, kGreen, "",
                                   &caption);
    // The caption is needed just to find the face. It is switched off and a coin with an amount
    // takes its place on the face, so the button's amount is changed through rwButtonText.
    caption->gameObject().SetActive(false);
    ui.rwButtonText = &CoinAmount(scene, caption->gameObject().transform().parent()->gameObject(),
                                  "RewardAmount", {0.0f, 0.0f}, "0", kWhite, 64.0f);
}

// The bar towards the next feature: its icon in a ring, the title, the bar with its percentage; and,
// beside it on the card, the bus shown once every feature is unlocked.
FeatureProgressUI& FeatureBar(engine::Scene& scene, engine::GameObject& card) {
    // Same place and size as AllFeaturesBus below, so that one can take the other's place. Keep
    // the two in step when moving either.
    engine::GameObject& widget =
        Element(scene, "FeatureProgress", card, {0.5f, 0.5f}, {0.0f, -50.0f}, {780.0f, 250.0f});
    Fill(widget, {0.93f, 0.89f, 0.8f, 1.0f}, 40.0f);
    auto& bar = widget.AddComponent<FeatureProgressUI>();
    // The component keeps the address of the icon table, not a copy.
    bar.featureIconDB = &GameFeatureIcons();
    engine::GameObject& holder =
        Element(scene, "FeatureIconHolder", widget, {0.0f, 0.5f}, {125.0f, 0.0f}, {190.0f, 190.0f});
    Picture(holder, "circle", kWhite);
    Picture(Inset(scene, "FeatureIconRing", holder), "ring", kBlue);
    engine::GameObject& icon =
        Element(scene, "FeatureIcon", holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 62.0f});
    bar.featureIcon = &Picture(icon, "icon_short_bus", kBlue);
    bar.featureIconHolder = &holder.transform();
    engine::GameObject& title =
        Element(scene, "FeatureTitle", widget, {0.5f, 0.5f}, {110.0f, 62.0f}, {500.0f, 70.0f});
    bar.featureText = &Label(title, "New Feature", 54.0f, kInk);
    engine::GameObject& back =
        Element(scene, "FeatureBar", widget, {0.5f, 0.5f}, {110.0f, -38.0f}, {500.0f, 70.0f});
    Fill(back, {0.25f, 0.27f, 0.38f, 1.0f}, 35.0f);
    // 16 units smaller than its back each way, which leaves a border of 8 all round.
    engine::GameObject& fill =
        Element(scene, "FeatureBarFill", back, {0.5f, 0.5f}, {0.0f, 0.0f}, {484.0f, 54.0f});
    bar.fillArea = &Fill(fill, kGreen, 27.0f);
    // Progress is shown by the fill amount and not by resizing the image, and it starts empty.
    bar.fillArea->fillMethod = engine::FillMethod::Horizontal;
    bar.fillArea->SetFillAmount(0.0f);
    bar.progressText = &Label(Inset(scene, "FeatureProgressText", back), "%0", 46.0f, kWhite);

    // once every feature is unlocked the bar gives way to a bus and the news
    engine::GameObject& done =
        Element(scene, "AllFeaturesBus", card, {0.5f, 0.5f}, {0.0f, -50.0f}, {780.0f, 250.0f});
    Fill(done, {0.93f, 0.89f, 0.8f, 1.0f}, 40.0f);
    Picture(Element(scene, "AllFeaturesBusIcon", done, {0.0f, 0.5f}, {150.0f, 0.0f}, {220.0f, 110.0f}), "bus",
            kWinBand);
    Label(Element(scene, "AllFeaturesText", done, {0.5f, 0.5f}, {110.0f, 0.0f}, {500.0f, 120.0f}),
          "All Features Unlocked", 50.0f, kInk);
    done.SetActive(false);
    bar.busAnim = &done;
    return bar;
}

// A canvas of its own per screen, named after the screen, so that the screen reads as open while its
// content is shown.
engine::GameObject& ScreenCanvas(engine::Scene& scene, const std::string& name) {
    // The root stays active and carries the screen's component; the builders put the visible
    // content in a child and switch that off. Deactivating the root instead would take the
    // component down with it.
    engine::GameObject& root = scene.CreateObject(name);
    root.AddComponent<engine::Canvas>().sortingOrder = LevelEndScreens::kSortingOrder;
    return root;
}

// Builds the win screen from the back forwards: dim, card with stars and feature bar, continue
// button, dial, and last the coin counter with the coins that fly to it.
LevelCompletedUI& BuildCompleted(engine::Scene& scene) {
    engine::GameObject& root = ScreenCanvas(scene, "LevelCompletedScreen");
    auto& ui = root.AddComponent<LevelCompletedUI>();
    engine::GameObject& screen = Inset(scene, "LevelCompleted", root);
    engine::Image& dim = Fill(screen, kDim);
    dim.raycastTarget = true; // the lot under the screen takes no presses
    ui.screen = &screen;
    engine::GameObject& card = Card(scene, screen, {900.0f, 860.0f}, 280.0f, kWinBand, "Level Completed!");
    Stars(scene, card, ui);
    Twinkles(scene, card);
    ui.feature = &FeatureBar(scene, card);
    CoinAmount(scene, card, "ContinueReward", {0.0f, -300.0f},
               "+" + std::to_string(LevelCompletedUI::kLevelReward), kInk, 80.0f);
    ui.continueButton = &ButtonWithLabel(scene, "ContinueButton", screen, {0.0f, -270.0f}, {600.0f, 170.0f},
                                         kBlue, "Continue");
    Dial(scene, screen, ui);

    ui.coinCounter = &CoinCounter(scene, screen);
    // the reward's coins leave from the reward's coin and fly to the counter
    engine::GameObject& launch =
        Element(scene, "CoinLaunch", card, {0.5f, 0.5f}, {-72.0f, -300.0f}, {10.0f, 10.0f});
    auto& spawner = launch.AddComponent<CoinSpawnerUI>();
    for (int i = 0; i < kCoinWidgets; ++i) {
        // The coins are children of the launch point and wait there inactive; the spawner holds
        // pointers to them. Their number is fixed by kCoinWidgets, as none are created later here.
        engine::GameObject& coin = Element(scene, "FlyingCoin" + std::to_string(i + 1), launch, {0.5f, 0.5f},
                                           {0.0f, 0.0f}, {140.0f, 140.0f});
        Picture(coin, "coin", kCoinGold);
        spawner.coins.push_back(&coin.AddComponent<FlyingCoin>());
        coin.SetActive(false);
    }
    ui.coinSpawner = &spawner;
    screen.SetActive(false);
    return ui;
}

// A clock face for the failed screen: a ring with two hands.
void Clock(engine::Scene& scene, engine::GameObject& card) {
    engine::GameObject& face = Element(scene, "Clock", card, {0.5f, 1.0f}, {0.0f, -330.0f}, {260.0f, 260.0f});
    Picture(face, "circle", kWhite);
    Picture(Inset(scene, "ClockRing", face), "ring", kLoseBand);
    // Each hand starts 5 units behind the centre: the minute hand runs up from -5 to 95, the hour
    // hand right from -5 to 65, so the clock reads three o'clock. The hub, made last, hides the
    // joint.
    engine::GameObject& minute =
        Element(scene, "ClockMinute", face, {0.5f, 0.5f}, {0.0f, 45.0f}, {18.0f, 100.0f});
    Fill(minute, kInk, 9.0f);
    engine::GameObject& hour = Element(scene, "ClockHour", face, {0.5f, 0.5f}, {30.0f, 0.0f}, {70.0f, 18.0f});
    Fill(hour, kInk, 9.0f);
    Fill(Element(scene, "ClockHub", face, {0.5f, 0.5f}, {0.0f, 0.0f}, {34.0f, 34.0f}), kInk, 17.0f);
}

// Builds the out-of-time screen: an offer to buy more time on the card, and a way to decline
// beneath it. The input manager is just stored here, not called.
LevelFailedUI& BuildFailed(engine::Scene& scene, InputManager* inputManager) {
    engine::GameObject& root = ScreenCanvas(scene, "LevelFailedScreen");
    auto& ui = root.AddComponent<LevelFailedUI>();
    ui.inputManager = inputManager;
    engine::GameObject& screen = Inset(scene, "LevelFailed", root);
    Fill(screen, kDim).raycastTarget = true;
    ui.screen = &screen;
    engine::GameObject& card = Card(scene, screen, {880.0f, 1000.0f}, 60.0f, kLoseBand, "Out of Time!");
    Clock(scene, card);
    engine::GameObject& info =
        Element(scene, "InfoText", card, {0.5f, 0.5f}, {0.0f, -70.0f}, {800.0f, 100.0f});
    // This text and the price of 100 below are starting values. LevelFailedUI gets pointers to
    // both labels, so the wording can change without a rebuild of the screen.
    ui.infoText = &Label(info, "Get +15 Seconds", 72.0f, kInk);
    engine::GameObject& hint = Element(scene, "Hint", card, {0.5f, 0.5f}, {0.0f, -160.0f}, {800.0f, 70.0f});
    Label(hint, "Keep going and finish the level!", 44.0f, kSoftInk, engine::FontStyle::Regular);

    engine::Text* caption = nullptr;
    ui.continueButton = &ButtonWithLabel(scene, "BuyTimeButton", card, {0.0f, -300.0f}, {620.0f, 170.0f},
                                         kGreen, "", &caption);
    // As on the reward button, the empty caption gives way to a coin and a price on the button's
    // face.
    caption->gameObject().SetActive(false);
    ui.moneyText = &CoinAmount(scene, caption->gameObject().transform().parent()->gameObject(), "Price",
                               {0.0f, 0.0f}, "100", kWhite, 72.0f);

    // Belongs to the screen and not to the card, whose bottom edge is at 60 - 500 = -440; this
    // sits clear of it, from -565 to -675.
    engine::GameObject& giveUp =
        Element(scene, "NoThanksButton", screen, {0.5f, 0.5f}, {0.0f, -620.0f}, {500.0f, 110.0f});
    // Invisible with an alpha of 0, but it gives the button a press area of 500 by 110, much
    // easier to hit than the letters alone.
    engine::Image& hit = Fill(giveUp, {0.0f, 0.0f, 0.0f, 0.0f});
    hit.raycastTarget = true;
    ui.notThanksButton = &giveUp.AddComponent<engine::Button>();
    Label(Inset(scene, "NoThanksText", giveUp), "No Thanks", 58.0f, {1.0f, 1.0f, 1.0f, 0.85f});
    screen.SetActive(false);
    return ui;
}

// The popup of a newly unlocked feature, over everything but the loading screen; faded out until shown.
FeatureUnlockedUI& BuildFeaturePopup(engine::Scene& scene, InputManager* inputManager) {
    engine::GameObject& root = scene.CreateObject("FeatureUnlockedPopup");
    // Ten above the two end screens, so the popup covers whichever of them is open.
    root.AddComponent<engine::Canvas>().sortingOrder = LevelEndScreens::kSortingOrder + 10;
    auto& popup = root.AddComponent<FeatureUnlockedUI>();
    popup.inputManager = inputManager;
    engine::GameObject& screen = Inset(scene, "FeatureUnlocked", root);
    Fill(screen, kDim).raycastTarget = true;
    popup.canvasGroup = &screen.AddComponent<engine::CanvasGroup>();
    // hidden and passing presses through from the first frame, before the popup has started
    popup.canvasGroup->SetAlpha(0.0f);
    popup.canvasGroup->interactable = false;
    // The dim is a full-screen press target on the highest of these canvases. Since the popup's
    // objects stay active while it is faded out, blocking here would swallow the presses meant for
    // the screens below. Whatever shows the popup has to turn all three settings round.
    popup.canvasGroup->blocksRaycasts = false;
    engine::GameObject& card = Card(scene, screen, {860.0f, 960.0f}, 40.0f, kBlue, "New Feature!");
    engine::GameObject& holder =
        Element(scene, "FeatureIconHolder", card, {0.5f, 0.5f}, {0.0f, 150.0f}, {320.0f, 320.0f});
    Picture(holder, "circle", {0.93f, 0.89f, 0.8f, 1.0f});
    engine::GameObject& icon =
        Element(scene, "FeatureIcon", holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 120.0f});
    popup.featureIcon = &Picture(icon, "icon_short_bus", kBlue);
    engine::GameObject& name =
        Element(scene, "FeatureName", card, {0.5f, 0.5f}, {0.0f, -70.0f}, {780.0f, 90.0f});
    // Name and description start empty and are filled through these pointers for the feature being
    // announced.
    popup.featureName = &Label(name, "", 70.0f, kInk);
    engine::GameObject& about =
        Element(scene, "FeatureDescription", card, {0.5f, 0.5f}, {0.0f, -180.0f}, {720.0f, 170.0f});
    popup.featureDescription = &Label(about, "", 46.0f, kSoftInk, engine::FontStyle::Regular, true);
    popup.closeButton = &ButtonWithLabel(scene, "FeatureCloseButton", card, {0.0f, -380.0f}, {520.0f, 150.0f},
                                         kGreen, "Got it!");
    return popup;
}

} // namespace

// Each call creates a complete new set of objects in the scene, so call it once per scene. The
// result holds plain pointers to the three components and owns nothing. The completed screen is
// the one that takes no input manager.
LevelEndScreens LevelEndScreens::Build(engine::Scene& scene, InputManager* inputManager) {
    LevelEndScreens screens;
    screens.completed = &BuildCompleted(scene);
    screens.failed = &BuildFailed(scene, inputManager);
    screens.featurePopup = &BuildFeaturePopup(scene, inputManager);
    return screens;
}
