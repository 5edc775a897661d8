/*
 * Tests the HUD's clock: its text and size, the countdown, the warning bumps and pulses, and how
 * running out or winning ends a level. A clock stands still after a load until the first press, so
 * most tests go through StartClock, which builds an unwinnable level and drags a bus. From there
 * they let game time pass, either for a fixed length or with WaitFor until the clock shows a given
 * second, and read the HUD and the event log. The text and font rules are checked apart from this,
 * as static functions without a game.
 */
#include "game/ui/GameUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buses/Bus.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::HeadlessGame;

// A red bus nobody waits for and blue passengers with no bus: the level cannot be won, and a drag of the
// red bus starts the clock.
const char* const kUnwinnable = R"({"graphWidth": 3, "graphHeight": 3,
    "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]}],
    "passangers": [{"color": "Blue", "count": 6}]})";

// Frames until the condition holds; false when it did not within the seconds.
bool WaitFor(HeadlessGame& game, const std::function<bool()>& condition, float seconds = 120.0f) {
    // The limit is in game time, so it does not depend on how fast the machine runs the frames.
    const float until = game.play().Time() + seconds;
    // The condition is asked before the limit, so one that already holds returns true without
    // running a frame, and one that comes true on the last frame still counts.
    while (!condition()) {
        if (game.play().Time() > until) {
            return false;
        }
        // One frame at a time, so the caller gets control on the first frame the condition holds
        // and can time an animation from there.
        game.Frames(1);
    }
    return true;
}

// A level of `seconds` whose clock the first drag has started.
void StartClock(HeadlessGame& game, int seconds) {
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), 0, seconds);
    game.DragCell({0, 0}, {1, 0});
    // A fatal check in a helper leaves only the helper; the calling test goes on and reports its
    // own failures as well.
    ASSERT_TRUE(game.hud().IsTimerRunning());
}

float ScaleOf(const engine::Button* button) {
    return button->transform().localScale().x;
}

struct ClockTextCase {
    const char* name;
    int seconds;
    const char* text;
    float size;
};

// GoogleTest finds this by the type's namespace and uses it to print the parameter, which gives a
// readable name instead of raw bytes.
void PrintTo(const ClockTextCase& c, std::ostream* os) {
    *os << c.name;
}

// The cases call static functions of GameUI, so no game is built for them.
class GameUIClockText : public testing::TestWithParam<ClockTextCase> {};

TEST_P(GameUIClockText, ShowsTheSecondsLeftAtTheirSize) {
    const ClockTextCase& c = GetParam();
    EXPECT_EQ(GameUI::TimeText(c.seconds), c.text);
    EXPECT_EQ(GameUI::TimeFontSize(c.seconds), c.size);
}

// The cases sit on both sides of the two borders: 60 still reads as minutes and 59 as bare
// seconds, 10 has the normal size and 9 the large one. Minutes do not roll over into hours, so
// 3660 / 60 gives 61:00, and a negative time reads as 0. The case names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Seconds, GameUIClockText,
    testing::Values(ClockTextCase{"AnHourAndAMinute", 3660, "61:00", GameUI::kSmallFontSize},
                    ClockTextCase{"TwoMinutesAndFive", 125, "02:05", GameUI::kSmallFontSize},
                    ClockTextCase{"AMinute", 60, "01:00", GameUI::kSmallFontSize},
                    ClockTextCase{"FiftyNine", 59, "59", GameUI::kFontSize},
                    ClockTextCase{"Ten", 10, "10", GameUI::kFontSize},
                    ClockTextCase{"Nine", 9, "9", GameUI::kLargeFontSize},
                    ClockTextCase{"Zero", 0, "0", GameUI::kLargeFontSize},
                    ClockTextCase{"BelowZero", -3, "0", GameUI::kLargeFontSize}),
    [](const testing::TestParamInfo<ClockTextCase>& info) { return info.param.name; });

TEST(GameUI, ALoadedLevelShowsItsFullTimeAndWaitsForTheFirstPress) {
    HeadlessGame game;
    // The index counts from 0, so 4 is shown as level 5, and 75 s is 1 * 60 + 15.
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), 4, 75);
    GameUI& hud = game.hud();
    EXPECT_EQ(hud.time, 75);
    EXPECT_EQ(hud.timeText->GetText(), "01:15");
    EXPECT_EQ(hud.levelText->GetText(), "Level 5");
    EXPECT_EQ(hud.inlineText->GetText(), "6 in Line");
    EXPECT_FLOAT_EQ(hud.timerFillImage->fillAmount(), 1.0f);
    game.play().Wait(3.0f);
    EXPECT_EQ(hud.time, 75) << "no press, no countdown";
    EXPECT_FALSE(hud.IsTimerRunning());
}

TEST(GameUI, CountsDownWholeSecondsAndDrainsTheFillBar) {
    HeadlessGame game;
    StartClock(game, 20);
    GameUI& hud = game.hud();
    // Two whole seconds have passed and the third is half gone, so the time is 18 and not 17.
    game.play().Wait(2.5f);
    EXPECT_EQ(hud.time, 18);
    EXPECT_EQ(hud.timeText->GetText(), "18");
    // 18 / 20 is 0.9. The tolerance also admits a bar that moves smoothly between ticks, which
    // would stand at 17.5 / 20 = 0.875.
    EXPECT_NEAR(hud.timerFillImage->fillAmount(), 18.0f / 20.0f, 0.03f);
}

TEST(GameUI, TheBoosterButtonsBumpAtTenSecondsAndAtEveryTickFromFive) {
    HeadlessGame game;
    StartClock(game, 12);
    GameUI& hud = game.hud();
    // Waits for the first frame that shows the given second, then samples both buttons. It has to
    // be asked for falling seconds: one that has already passed would never be seen again, and
    // WaitFor would run into its limit.
    auto scalesAt = [&](int seconds) {
        EXPECT_TRUE(WaitFor(game, [&] { return hud.time == seconds; }));
        game.play().Wait(0.2f); // halfway out
        return std::vector<float>{ScaleOf(hud.PassangerBoosterButton), ScaleOf(hud.FreezeTimeBoosterButton)};
    };
    // Half of the way from 1 to the peak: a peak factor of 1.2, for example, would give 1.1 here.
    const float tenOut = 1.0f + (GameUI::kTenSecondsBump - 1.0f) * 0.5f;
    const float lastOut = 1.0f + (GameUI::kLastSecondsBump - 1.0f) * 0.5f;
    for (float scale : scalesAt(10)) {
        EXPECT_NEAR(scale, tenOut, 0.02f);
    }
    for (float scale : scalesAt(8)) {
        EXPECT_FLOAT_EQ(scale, 1.0f) << "no bump between 10 and 5";
    }
    // A sample of the last seconds, in falling order as the lambda needs.
    for (int seconds : {5, 4, 1}) {
        for (float scale : scalesAt(seconds)) {
            EXPECT_NEAR(scale, lastOut, 0.02f) << seconds << " s left";
        }
    }
    game.play().Wait(2.0f); // past the last bump, at 0
    EXPECT_FLOAT_EQ(ScaleOf(hud.PassangerBoosterButton), 1.0f) << "every bump comes back";
}

TEST(GameUI, TheClockTextPulsesRedFromNineSeconds) {
    HeadlessGame game;
    StartClock(game, 11);
    GameUI& hud = game.hud();
    // Ten is the last second without the pulse, so the text must still have its normal size and
    // scale here.
    ASSERT_TRUE(WaitFor(game, [&] { return hud.time == 10; }));
    game.play().Wait(0.1f);
    EXPECT_FLOAT_EQ(hud.timeText->transform().localScale().x, 1.0f);
    EXPECT_EQ(hud.timeText->fontSize, GameUI::kFontSize);

    ASSERT_TRUE(WaitFor(game, [&] { return hud.time == 9; }));
    game.play().Wait(0.2f);
    EXPECT_GT(hud.timeText->transform().localScale().x, 1.2f);
    EXPECT_GT(hud.timeText->color().x, 0.99f);
    // White has all channels at 1, so on the way to red the green channel falls while red stays
    // up.
    EXPECT_LT(hud.timeText->color().y, 0.5f) << "on its way to red";
    EXPECT_EQ(hud.timeText->fontSize, GameUI::kLargeFontSize);
    // Now 0.7 s after the tick, the pulse has ended and the next tick, at 1 s, has not started
    // another.
    game.play().Wait(0.5f);
    EXPECT_FLOAT_EQ(hud.timeText->transform().localScale().x, 1.0f) << "and back";
    EXPECT_EQ(hud.timeText->color(), glm::vec4(1.0f));
}

TEST(GameUI, TimeOverIsAnnouncedOnceAndTheLevelIsLostWithNoMoveAfterTheFirst) {
    HeadlessGame game;
    StartClock(game, 3);
    // Far more than the three seconds, so a clock that ran on below 0 or announced its end again
    // would show in the checks below.
    game.play().Wait(10.0f);
    GameUI& hud = game.hud();
    EXPECT_EQ(hud.time, 0);
    EXPECT_EQ(hud.timeText->GetText(), "0");
    EXPECT_FALSE(hud.IsTimerRunning());
    EXPECT_EQ(game.play().events().Count("OnTimeOver"), 1);
    EXPECT_EQ(game.play().events().Count("OnLevelFailed"), 1);
    EXPECT_TRUE(hud.isLevelCompleted) << "the failure ends the level";

    // closing the store or the settings after the end must not count on below 0
    hud.StartTimer();
    game.play().Wait(3.0f);
    EXPECT_EQ(hud.time, 0);
    EXPECT_EQ(game.play().events().Count("OnTimeOver"), 1);
}

TEST(GameUI, ExtraTimeReplacesTheSecondsLeftAndRunsAFreshCountdown) {
    HeadlessGame game;
    StartClock(game, 6);
    GameUI& hud = game.hud();
    ASSERT_TRUE(WaitFor(game, [&] { return hud.time == 3; }));
    // Given in the middle of a countdown: the 3 s left are dropped and not added to.
    hud.GiveExtraTime(15);
    EXPECT_EQ(hud.time, 15) << "not 18";
    EXPECT_TRUE(hud.IsTimerRunning());

    // Also replaces the 15 s just given, so the clock runs out within the five-second wait.
    hud.GiveExtraTime(2);
    game.play().Wait(5.0f);
    EXPECT_EQ(game.play().events().Count("OnTimeOver"), 1);
    // The level has failed by now. Extra time has to reopen it, clearing the completed flag as
    // well as starting the clock, or the second end would never be announced.
    hud.GiveExtraTime(2); // bought on the failed screen
    EXPECT_FALSE(hud.isLevelCompleted);
    EXPECT_TRUE(hud.IsTimerRunning());
    game.play().Wait(5.0f);
    EXPECT_EQ(game.play().events().Count("OnTimeOver"), 2) << "the fresh countdown ends again";

    hud.GiveExtraTime(0);
    EXPECT_FALSE(hud.IsTimerRunning()) << "no time given, no countdown";
    EXPECT_EQ(hud.time, 0);
}

TEST(GameUI, AClockOfNoTimeNeverStarts) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), 0, 0);
    game.DragCell({0, 0}, {1, 0});
    game.play().Wait(3.0f);
    EXPECT_FALSE(game.hud().IsTimerRunning());
    EXPECT_EQ(game.hud().time, 0);
    // The full time is 0, so a plain ratio would be 0 / 0. The exact comparison also fails for a
    // result that is not a number.
    EXPECT_EQ(game.hud().timerFillImage->fillAmount(), 1.0f);
}

TEST(GameUI, AWonLevelStopsTheClock) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]},
                  {"position": [2, 2], "busType": "Short", "ColorList": ["Blue"]}],
        "passangers": [{"color": "Red", "count": 4}]})"),
                     0, 30);
    // Frees the head cell so that the red passengers can reach their bus, and starts the clock as
    // the first drag.
    game.DragCell({2, 2}, {1, 0}); // the blue bus stood on the queue's head cell
    // The limit of 20 s is shorter than the 30 s on the clock, so the win comes while time is
    // still left.
    ASSERT_TRUE(WaitFor(
        game, [&] { return game.play().events().Count("OnLevelCompleted") == 1; }, 20.0f));
    // Read after the win and compared three seconds later; a running clock would have lost about
    // three by then.
    const int left = game.hud().time;
    game.play().Wait(3.0f);
    EXPECT_EQ(game.hud().time, left);
    EXPECT_FALSE(game.hud().IsTimerRunning());
}

// The bus lifted when the time runs out is put down, and nobody boards it: the level is lost.
TEST(GameUI, TimeRunningOutDuringADragLetsNobodyBoardAfterTheLevelIsLost) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]},
                  {"position": [2, 2], "busType": "Short", "ColorList": ["Blue"]}],
        "passangers": [{"color": "Red", "count": 4}]})"),
                     0, 2);
    // Both buses are looked up by cell before the press, while they still stand where the layout
    // put them.
    Bus* blocker = HeadlessGame::BusAt(2, 2);
    Bus* red = HeadlessGame::BusAt(0, 0);
    game.Press(game.BusScreenPoint(*blocker));
    // Holds the blue bus over a free cell without letting go. The drag alone has started the
    // clock, so the two seconds run out with the bus still lifted.
    game.Move(game.CellScreenPoint(1, 0));
    ASSERT_TRUE(game.hud().IsTimerRunning());
    ASSERT_TRUE(WaitFor(
        game, [&] { return game.play().events().Count("OnLevelFailed") == 1; }, 10.0f));
    // Released only after the failure. If this still counted as a move, the head cell would be
    // free and the four red passengers could board.
    game.Release(game.CellScreenPoint(1, 0));
    game.play().Wait(5.0f);

    EXPECT_EQ(game.play().events().Count("OnLevelCompleted"), 0);
    // The level is lost even though a bus of the right colour was there, so the count of the line
    // stays at four as well.
    EXPECT_EQ(red->numberOfPassanger, 0) << "nobody set off after the end";
    EXPECT_EQ(game.hud().inlineText->GetText(), "4 in Line");
}

} // namespace
