/*
 * Checks what the HUD shows for a level's difficulty and the feedback banner that slides in over
 * the game. A small layout with a grey bus is loaded with a chosen difficulty, and the colours,
 * texts, scales and positions of the widgets are compared with the HUD's own per-difficulty lists
 * and constants. Difficulty is an index into those lists: 0 is normal, 1 hard and 2 impossible.
 * The animation tests compare against game time measured from a load or a press, so they rely on
 * the order and length of the waits.
 */
#include "game/ui/GameUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::HeadlessGame;

// A grey bus that may never move and a red one nobody waits for.
const char* const kStaticBus = R"({"graphWidth": 3, "graphHeight": 3,
    "Items": [{"position": [0, 0], "busType": "Short", "BusLockType": "Static"},
              {"position": [2, 2], "busType": "Short", "ColorList": ["Red"]}],
    "passangers": [{"color": "Blue", "count": 6}]})";

// Level index and time stay the same in every load, so a difference between two loads comes from
// the difficulty or from what the HUD carried over.
void Load(HeadlessGame& game, int difficulty) {
    game.BuildLayout(HeadlessGame::Layout(kStaticBus), 0, 60, difficulty);
}

// Asks for the whole chain of parents: a banner that is active itself under a hidden parent does
// not count as shown.
bool BannerShown(const GameUI& hud) {
    return hud.levelDifficultyInfoObject->activeInHierarchy();
}

// Reads x alone, taking the banner to scale evenly.
float BannerScale(const GameUI& hud) {
    return hud.levelDifficultyInfoObject->transform().localScale().x;
}

float FeedbackY(const GameUI& hud) {
    return hud.staticBusFeedbackObject->anchoredPosition().y;
}

// What the level's difficulty shows along the top: the hardness badge (empty when hidden) and the looks.
struct Styled {
    std::string hardness;
    glm::vec4 levelBadge, coinBadge, timeBadge, retry, pause, freeze;
};

// The badge's text counts only while the badge is visible. A hidden badge may still hold the word
// of an earlier level, which would otherwise read as a hard level.
Styled StyleOf(const GameUI& hud) {
    return {hud.hardnessBadge->gameObject().activeInHierarchy() ? hud.hardnessText->GetText() : "",
            hud.levelBadge->color(),
            hud.coinBadge->color(),
            hud.timeBadge->color(),
            hud.retryButtonBadge->color(),
            hud.pauseButtonBadge->color(),
            hud.timeCountFreezeImage->color()};
}

TEST(GameUIStyling, EachLevelTakesTheLookOfItsDifficultyAndOnlyHardOnesShowTheBadge) {
    HeadlessGame game;
    const GameUI& hud = game.hud();
    struct Step {
        int difficulty;
        const char* hardness;
        const char* bannerText; // kept from the last hard or impossible level
    };
    // A normal level follows both a hard and an impossible one, so the list shows that the look
    // goes back and that the hidden banner keeps its last text. The last step goes from normal to
    // hard again.
    for (const Step& step : {Step{1, "Hard", "HARD\nLEVEL"}, Step{0, "", "HARD\nLEVEL"},
                             Step{2, "Impossible", "IMPOSSIBLE\nLEVEL"}, Step{0, "", "IMPOSSIBLE\nLEVEL"},
                             Step{1, "Hard", "HARD\nLEVEL"}}) {
        Load(game, step.difficulty);
        // Used as an index into the HUD's lists below, so the steps must stay within 0 to 2.
        const int d = step.difficulty;
        const Styled shown = StyleOf(hud);
        EXPECT_EQ(shown.hardness, step.hardness) << "difficulty " << d;
        EXPECT_EQ(shown.levelBadge, hud.levelBadgeList[d].color) << "difficulty " << d;
        // The coin badge has no list of its own here: it takes the colour of the level badge.
        EXPECT_EQ(shown.coinBadge, hud.levelBadgeList[d].color) << "difficulty " << d;
        EXPECT_EQ(shown.timeBadge, hud.timeBadgeList[d].color) << "difficulty " << d;
        EXPECT_EQ(shown.retry, hud.retryButtonBadgeList[d].color) << "difficulty " << d;
        EXPECT_EQ(shown.pause, hud.pauseButtonBadgeList[d].color) << "difficulty " << d;
        EXPECT_EQ(shown.freeze, hud.timeCountFreezeBadgeList[d].color) << "difficulty " << d;
        EXPECT_EQ(hud.levelDifficuiltyInfoText->GetText(), step.bannerText) << "difficulty " << d;
        // The list holds channels from 0 to 255 and the widget from 0 to 1, so 255 becomes 1.0 and
        // 51 becomes 0.2.
        EXPECT_EQ(hud.levelDifficuiltyInfoText->color(),
                  glm::vec4(hud.difficultyInfoTextColorList[d]) / 255.0f);
        EXPECT_EQ(hud.levelDifficultyInfoBg->color(), glm::vec4(hud.levelDifficultyInfoBgList[d]) / 255.0f);
        EXPECT_EQ(BannerShown(hud), d != 0) << "difficulty " << d;
        // Outlasts the 2.6 s of the banner, so the next step starts with none playing.
        game.play().Wait(3.0f);
    }
    // the normal, hard and impossible looks differ from each other
    EXPECT_NE(hud.levelBadgeList[0].color, hud.levelBadgeList[1].color);
    // Without these two checks the comparisons above would also pass if the lists held one colour
    // three times.
    EXPECT_NE(hud.levelBadgeList[1].color, hud.levelBadgeList[2].color);
}

TEST(GameUIStyling, TheDifficultyBannerGrowsSettlesAndShrinksAwayInTwoPointSixSeconds) {
    HeadlessGame game;
    const GameUI& hud = game.hud();
    Load(game, 2);
    const float loaded = game.play().Time();
    // Waits up to a moment counted from the load instead of for a length of time, so small
    // overshoots of single waits do not add up. The moments have to be asked for in rising order.
    const auto at = [&](float seconds) { game.play().Wait(loaded + seconds - game.play().Time()); };
    EXPECT_TRUE(BannerShown(hud));
    EXPECT_NEAR(BannerScale(hud), 0.0f, 0.03f);
    EXPECT_FALSE(hud.levelDifficultyInfoStarsParent->activeSelf()) << "the stars wait a quarter second";
    at(0.5f);
    // Halfway through the first second the banner has half of its peak size: 1.25 / 2 is 0.625.
    EXPECT_NEAR(BannerScale(hud), 0.625f, 0.03f);
    EXPECT_TRUE(hud.levelDifficultyInfoStarsParent->activeSelf());
    at(1.0f);
    EXPECT_NEAR(BannerScale(hud), 1.25f, 0.03f);
    at(1.5f);
    // The half second after the peak takes it back from 1.25 to its normal size.
    EXPECT_NEAR(BannerScale(hud), 1.0f, 0.03f);
    // Comes to about 0.77, so the first star is caught in the middle of its own animation while
    // the banner itself is at full size.
    EXPECT_NEAR(hud.levelDifficultInfoStars.front()->transform().localScale().x, 1.0f - 0.15f / 0.65f, 0.03f);
    EXPECT_NE(hud.levelDifficultyInfoBg->transform().localEulerAngles().z, 0.0f) << "the rays turn";
    at(2.3f);
    // Half the size is left 0.3 s before the end, and at 2.65 s the banner is hidden and not
    // merely scaled to nothing.
    EXPECT_NEAR(BannerScale(hud), 0.5f, 0.03f);
    at(2.65f);
    EXPECT_FALSE(BannerShown(hud));
}

TEST(GameUIStyling, ALevelLoadedWhileTheBannerPlaysStartsItAfreshOrHidesIt) {
    HeadlessGame game;
    const GameUI& hud = game.hud();
    Load(game, 1);
    // Leaves 1.1 s of the first banner to play when the level is loaded again.
    game.play().Wait(1.5f);
    Load(game, 1); // retried while the first banner still plays
    // By now 3.7 s have passed since the first load. If the first animation had not been stopped,
    // its end at 2.6 s would have hidden the second banner already.
    game.play().Wait(2.2f);
    EXPECT_TRUE(BannerShown(hud)) << "the first banner's end does not cut the second short";
    EXPECT_GT(BannerScale(hud), 0.3f);
    // Brings the second banner to 2.7 s, just past its own end.
    game.play().Wait(0.5f);
    EXPECT_FALSE(BannerShown(hud));

    Load(game, 2);
    game.play().Wait(1.0f);
    Load(game, 0);
    // Checked without a wait: the load itself has to hide the running banner.
    EXPECT_FALSE(BannerShown(hud)) << "a normal level shows no banner";
}

TEST(GameUIStyling, ADifficultyTheListsDoNotCoverIsNamedAndKeepsTheLook) {
    HeadlessGame game;
    const GameUI& hud = game.hud();
    Load(game, 1);
    // A copy of the colours, taken before the next load can change the widgets.
    const Styled hard = StyleOf(hud);
    // One past the end of the lists, whose last index is 2. The HUD has to keep the colour it has
    // and must not read beyond the list.
    Load(game, 3);
    EXPECT_EQ(hud.levelBadge->color(), hard.levelBadge);
    EXPECT_EQ(hud.hardnessText->GetText(), "Impossible") << "every difficulty past hard reads impossible";
    EXPECT_FALSE(BannerShown(hud));
    bool named = false;
    // The message has to give the list, the difficulty and the number of entries. Other lines may
    // surround it, so one match anywhere in the log is enough.
    for (const auto& line : game.play().LogLines()) {
        named = named || line["text"] == "GameUI: levelBadgeList has no entry for difficulty 3 (3 entries)";
    }
    EXPECT_TRUE(named);
}

TEST(GameUIStyling, PressingAGreyBusTwiceWithinThreeSecondsShowsTheBannerOnce) {
    HeadlessGame game;
    Load(game, 0);
    const GameUI& hud = game.hud();
    EXPECT_FALSE(hud.staticBusFeedbackObject->gameObject().activeSelf()) << "out of view before";
    const glm::vec2 greyBus = game.CellScreenPoint(0, 0);
    game.Press(greyBus);
    // Taken right after the press, since the three seconds of the banner count from there and not
    // from the release.
    const float pressed = game.play().Time();
    game.Release(greyBus);
    EXPECT_EQ(game.FeedbackShown(), "Grey buses can not move!");
    EXPECT_EQ(hud.notificationFeedbackTitle->GetText(), "Bus Stop");
    game.play().Wait(GameUI::kBannerSlideSeconds);
    EXPECT_NEAR(FeedbackY(hud), GameUI::kBannerShownY, 1.0f);

    game.play().Wait(pressed + 1.5f - game.play().Time());
    // Falls inside the three seconds of the first press. A restart here would keep the banner up
    // until about 4.5 s, and the checks at 2.75 s and 3.05 s would fail.
    game.DragCell({0, 0}, {1, 1}, 2, 2); // the bus shakes again, the banner goes on as it was
    game.play().Wait(pressed + 2.4f - game.play().Time());
    EXPECT_NEAR(FeedbackY(hud), GameUI::kBannerShownY, 1.0f) << "not restarted by the second press";
    game.play().Wait(pressed + 2.75f - game.play().Time());
    // Halfway through the slide back out, so the position lies midway between shown and parked.
    // The tolerance is wider than elsewhere because the banner is moving at this moment.
    EXPECT_NEAR(FeedbackY(hud), (GameUI::kBannerShownY + GameUI::kBannerParkedY) / 2.0f, 12.0f);
    game.play().Wait(pressed + 3.05f - game.play().Time());
    EXPECT_EQ(game.FeedbackShown(), "");
    EXPECT_FALSE(hud.staticBusFeedbackObject->gameObject().activeSelf());
    EXPECT_NEAR(FeedbackY(hud), GameUI::kBannerParkedY, 1.0f);

    // The earlier press did not lock the banner for good: once it is parked, the same drag brings
    // it back.
    game.DragCell({0, 0}, {1, 1}, 2, 2);
    EXPECT_EQ(game.FeedbackShown(), "Grey buses can not move!") << "a press after it has gone shows it again";
}

TEST(GameUIStyling, AFeedbackThatWaitsForInputStaysUntilThePointerIsDown) {
    HeadlessGame game;
    Load(game, 0);
    GameUI& hud = game.hud();
    // The last argument makes the banner wait for a press, so its half second does not end it
    // during the five seconds below.
    hud.ShowFeedback("Drag the bus", "Tutorial", 0.5f, true);
    // Not queued either: the text that is up stays, and this one does not follow after it.
    hud.ShowFeedback("dropped", "while one is shown", 1.0f, false);
    game.play().Wait(5.0f);
    EXPECT_EQ(game.FeedbackShown(), "Drag the bus");
    EXPECT_EQ(hud.notificationFeedbackTitle->GetText(), "Tutorial");
    EXPECT_NEAR(FeedbackY(hud), GameUI::kBannerShownY, 1.0f);
    // An empty cell of this layout, so the press cannot bring up the grey bus's own feedback.
    game.Press(game.CellScreenPoint(1, 1));
    game.Release(game.CellScreenPoint(1, 1));
    // Its half second and the slide out count from the press at the latest, plus 0.05 s for the
    // last frames.
    game.play().Wait(0.5f + GameUI::kBannerSlideSeconds + 0.05f);
    EXPECT_EQ(game.FeedbackShown(), "");
}

} // namespace
