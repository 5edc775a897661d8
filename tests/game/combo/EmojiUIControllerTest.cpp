/*
 * Checks the combo bar's reactions and an animation that flips an image through a list of sprites.
 * The controller keeps one reaction active: a new one sends the old one out, steps beyond the last
 * repeat it, and one played again while leaving stays. The sprite animation runs as frames are
 * stepped, and its changes are timed on the session's clock.
 */
#include "game/combo/EmojiUIController.h"

#include "content/PlaySession.h"
#include "content/UiSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboFeatureUI.h"
#include "game/combo/EmojiUIObject.h"
#include "game/combo/UISpritesAnimation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The combo bar's reactions on the game scene.
class EmojiUIControllerTest : public ::testing::Test {
protected:
    EmojiUIController& Emojis() const { return *session.scene().comboBar->emojiUIController; }
    EmojiUIObject& Reaction(int i) const { return *Emojis().emojiUIObjects[static_cast<size_t>(i)]; }
    bool Shown(int i) const { return Reaction(i).gameObject().activeSelf(); }

    PlaySession session;
};

TEST_F(EmojiUIControllerTest, StepsPastTheLastReactionRepeatTheLast) {
    ASSERT_EQ(Emojis().emojiUIObjects.size(), 5u);
    std::vector<int> shown;
    // Five reactions end at index 4, so steps 5 to 7 are held there instead of running off the
    // list.
    for (int step = 0; step < 8; ++step) {
        Emojis().PlayEmojiAnim(step);
        shown.push_back(Emojis().ActiveEmojiIndex());
        session.Wait(0.1f);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 4, 4, 4}));
}

TEST_F(EmojiUIControllerTest, ANewReactionSendsTheLastOutAndARepeatIsNotClosedByItsOwnWayOut) {
    Emojis().PlayEmojiAnim(0);
    session.Wait(0.6f);
    EXPECT_FLOAT_EQ(Reaction(0).emojiIcon->localScale().x, EmojiUIObject::kIconScale);
    Emojis().PlayEmojiAnim(1);
    session.Wait(0.6f);
    EXPECT_FALSE(Shown(0)) << "taken out and closed";
    EXPECT_FLOAT_EQ(Reaction(0).emojiText->color().w, 1.0f) << "closed with its caption reset";
    EXPECT_TRUE(Shown(1));

    Emojis().CloseActiveEmoji(); // on its way out ...
    // After 0.2 s the reaction is still on its way out, with its closing to come. Playing it again
    // has to cancel that closing, or it would be hidden within the next 0.6 s, and has to bring
    // icon scale and caption alpha back to full.
    session.Wait(0.2f);
    Emojis().PlayEmojiAnim(1); // ... and played again
    session.Wait(0.6f);
    EXPECT_TRUE(Shown(1));
    EXPECT_FLOAT_EQ(Reaction(1).emojiIcon->localScale().x, EmojiUIObject::kIconScale);
    EXPECT_FLOAT_EQ(Reaction(1).emojiText->color().w, 1.0f);
}

TEST(EmojiUIController, WithoutReactionsPlayingAndClosingDoNothing) {
    PlaySession session;
    EmojiUIController& empty =
        session.runtime().scene().CreateObject("Emojis").AddComponent<EmojiUIController>();
    // An empty list has no last reaction to fall back to, so step 3 must be dropped and the index
    // stay at -1.
    empty.PlayEmojiAnim(3);
    empty.CloseActiveEmoji();
    empty.CloseAll();
    EXPECT_EQ(empty.ActiveEmojiIndex(), -1);
}

TEST(UISpritesAnimation, ShowsTheNextSpriteEachShareOfItsDurationOrAFrameLater) {
    PlaySession session;
    engine::GameObject& object = session.runtime().scene().CreateObject("Sprites");
    object.AddComponent<engine::RectTransform>();
    engine::Image& image = object.AddComponent<engine::Image>();
    UISpritesAnimation& frames = object.AddComponent<UISpritesAnimation>();
    frames.duration = 1.0f;
    frames.sprites = {UiSprite("twinkle_1"), UiSprite("twinkle_2"), UiSprite("twinkle_3"), UiSprite("star")};
    std::vector<float> changes;
    engine::Sprite last = image.sprite;
    const float start = session.Time();
    // Five changes cover a full round: the four sprites in turn, then the first again. The image
    // starts without any of them, so showing the first counts as a change.
    while (changes.size() < 5) {
        session.Frames(1);
        if (!(image.sprite == last)) {
            changes.push_back(session.Time() - start);
            last = image.sprite;
        }
    }
    // Only the gaps between changes are measured, not the wait for the first. Four sprites in 1 s
    // give 0.25 s each, and a gap can run over by up to one frame because the time past the mark
    // is not carried on.
    for (size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 0.25f - 1e-4f);
        EXPECT_LE(changes[i] - changes[i - 1], 0.25f + 1.0f / 60.0f + 1e-4f) << "the timer starts again at 0";
    }
    EXPECT_EQ(image.sprite, frames.sprites[0]) << "round again after the last";
}

TEST(UISpritesAnimation, WithoutSpritesItLeavesTheImageAlone) {
    PlaySession session;
    engine::GameObject& object = session.runtime().scene().CreateObject("Sprites");
    object.AddComponent<engine::RectTransform>();
    engine::Image& image = object.AddComponent<engine::Image>();
    image.sprite = UiSprite("coin");
    object.AddComponent<UISpritesAnimation>().duration = 0.5f;
    // One second is twice the duration, so changes would be due if there were sprites.
    session.Frames(60);
    EXPECT_EQ(image.sprite, UiSprite("coin"));
}

} // namespace
