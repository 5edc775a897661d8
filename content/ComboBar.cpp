/*
 * Builds the combo display on its own canvas and wires the controllers that drive it.
 * ComboFeatureUI sits on the canvas root and holds the bar, its gauge fill and its two texts; it
 * also points to the coin payer on the coin icon and to the reactions controller. The reactions
 * hang under the canvas area rather than the bar, so hiding the bar does not hide them. The bar,
 * the coins and the reactions are left inactive, to be switched on by the game code.
 */
#include "content/ComboBar.h"

#include "content/UiParts.h"
#include "content/UiSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboFeatureCoinUIController.h"
#include "game/combo/ComboFeatureUI.h"
#include "game/combo/EmojiUIController.h"
#include "game/combo/EmojiUIObject.h"
#include "game/combo/UISpritesAnimation.h"
#include "game/ui/FlyingCoin.h"

#include <glm/vec4.hpp>

#include <string>

namespace {

constexpr glm::vec4 kBack{0.06f, 0.13f, 0.24f, 0.9f};
constexpr glm::vec4 kGauge{1.0f, 0.55f, 0.16f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCoinGold{1.0f, 0.78f, 0.1f, 1.0f};
constexpr glm::vec4 kStar{1.0f, 0.86f, 0.25f, 1.0f};
constexpr glm::vec4 kCaption{1.0f, 0.95f, 0.55f, 1.0f};

// The captions of the reactions, step by step.
constexpr const char* kReactions[] = {"Nice!", "Great!", "Awesome!", "Amazing!", "Unstoppable!"};

using ui_parts::Element;
using ui_parts::Fill;
using ui_parts::Label;
using ui_parts::Picture;

// Makes one reaction for each caption, in the order of kReactions, so emojiUIObjects[0] is "Nice!"
// on the object "Emoji1" and the last is "Unstoppable!" on "Emoji5". A caption added to the array
// gets its reaction with no other change here.
EmojiUIController& Reactions(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& holder =
        Element(scene, "Emojis", canvas, {0.5f, 1.0f}, {-150.0f, -600.0f}, {10.0f, 10.0f});
    auto& controller = holder.AddComponent<EmojiUIController>();
    for (int i = 0; i < static_cast<int>(std::size(kReactions)); ++i) {
        engine::GameObject& reaction = Element(scene, "Emoji" + std::to_string(i + 1), holder, {0.5f, 0.5f},
                                               {0.0f, 0.0f}, {10.0f, 10.0f});
        auto& emoji = reaction.AddComponent<EmojiUIObject>();
        engine::GameObject& icon =
            Element(scene, "EmojiIcon", reaction, {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 420.0f});
        Picture(icon, "twinkle_1", kStar);
        auto& frames = icon.AddComponent<UISpritesAnimation>();
        frames.duration = 0.45f;
        // The second sprite is listed again after the third, so the frames step back down and a
        // repeat does not jump from the third to the first.
        frames.sprites = {UiSprite("twinkle_1"), UiSprite("twinkle_2"), UiSprite("twinkle_3"),
                          UiSprite("twinkle_2")};
        engine::GameObject& caption =
            Element(scene, "EmojiText", reaction, {0.5f, 0.5f}, {278.0f, -10.0f}, {400.0f, 60.0f});
        emoji.emojiText = &Label(caption, kReactions[i], 32.0f, kCaption);
        emoji.emojiIcon = &icon.transform();
        // Icon and caption start at scale zero, so switching the reaction on shows nothing until
        // something scales them up.
        icon.transform().SetLocalScale(glm::vec3(0.0f));
        caption.transform().SetLocalScale(glm::vec3(0.0f));
        reaction.SetActive(false);
        controller.emojiUIObjects.push_back(&emoji);
    }
    return controller;
}

} // namespace

ComboFeatureUI& ComboBar::Build(engine::Scene& scene, engine::Transform* coinTarget) {
    engine::GameObject& root = scene.CreateObject("ComboBar");
    engine::Canvas& screen = root.AddComponent<engine::Canvas>();
    screen.sortingOrder = kSortingOrder;
    screen.matchWidthOrHeight =
        0.0f; // scaled as the HUD it hangs under, so the gap is the same on every screen
    engine::GameObject& canvas = scene.CreateObject("ComboBarArea", &root.transform());
    auto& area = canvas.AddComponent<engine::RectTransform>();
    // Anchors from corner to corner with no extra size make this area cover the whole canvas, so
    // children anchored at {0.5, 1} hang from the middle of the screen's top edge.
    area.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area.sizeDelta = {0.0f, 0.0f};

    // Shown at 1.425 times its size (120 units high), it hangs 16 units under the HUD's "in Line" badge,
    // whose bottom edge is 290 units below the top.
    engine::GameObject& bar =
        Element(scene, "ComboBarObject", canvas, {0.5f, 1.0f}, {0.0f, -366.0f}, {400.0f, 84.0f});
    Fill(bar, kBack, 42.0f);
    engine::GameObject& gauge =
        Element(scene, "ComboGauge", bar, {0.5f, 0.5f}, {40.0f, 0.0f}, {200.0f, 30.0f});
    Fill(gauge, {1.0f, 1.0f, 1.0f, 0.18f}, 15.0f);
    engine::GameObject& fill =
        Element(scene, "ComboGaugeFill", gauge, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 30.0f});
    // The fill has the same size as the gauge behind it; how much of it shows is set through the
    // image's horizontal fill, not by resizing the object.
    engine::Image& fillImage = Fill(fill, kGauge, 15.0f);
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    engine::GameObject& count =
        Element(scene, "ComboCountText", bar, {0.0f, 0.5f}, {62.0f, 2.0f}, {110.0f, 70.0f});
    engine::GameObject& coinIcon =
        Element(scene, "ComboCoinIcon", bar, {1.0f, 0.5f}, {-78.0f, 0.0f}, {48.0f, 48.0f});
    Picture(coinIcon, "coin", kCoinGold);
    engine::GameObject& coins =
        Element(scene, "ComboCoinText", bar, {1.0f, 0.5f}, {-32.0f, 0.0f}, {50.0f, 60.0f});

    // The component goes on the root, not on the bar, so it stays active while the bar is switched
    // off.
    auto& ui = root.AddComponent<ComboFeatureUI>();
    ui._comboBarObject = &bar;
    ui._fillImage = &fillImage;
    ui._comboCountText = &Label(count, "1x", 48.0f, kWhite);
    ui._coinCountText = &Label(coins, "1", 40.0f, kWhite);

    auto& payer = coinIcon.AddComponent<ComboFeatureCoinUIController>();
    // Passed on as it comes: GameScene hands over null when the HUD has no coin badge.
    payer.target = coinTarget;
    // The flying coins are children of the coin icon and start at its centre. As the icon is part
    // of the bar, they can be seen only while the bar is active.
    for (int i = 0; i < kCoinWidgets; ++i) {
        engine::GameObject& coin = Element(scene, "ComboCoin" + std::to_string(i + 1), coinIcon, {0.5f, 0.5f},
                                           {0.0f, 0.0f}, {90.0f, 90.0f});
        Picture(coin, "coin", kCoinGold);
        payer.comboFeatureUICoins.push_back(&coin.AddComponent<FlyingCoin>());
        coin.SetActive(false);
    }
    ui.comboFeatureCoinUIController = &payer;
    ui.emojiUIController = &Reactions(scene, canvas);
    // Switched off last, once the parts are in place; the root and the canvas area stay active.
    bar.SetActive(false);
    return ui;
}
