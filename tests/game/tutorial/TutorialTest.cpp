/*
 * Drives the scene's tutorial through real levels and watches its two parts: the hand that shows
 * the first drag, and the reminder about the additional queues. The fixture takes over showNotice
 * and notes each text with its game time, so tests can ask when something was said; one test
 * removes this taker to see the HUD's banner instead. Building a level starts the part that suits
 * it, and events on the bus or drags move it on or end it.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/ui/Text.h"
#include "game/ui/GameUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/ui/UIManager.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::HeadlessGame;

// The tutorial of the game's scene, started as the screen manager starts it, its notices noted with the
// game time at which they were asked for.
class Tutorial : public ::testing::Test {
protected:
    Tutorial() {
        // Initialize comes before any level is built; the taker is set next, so no notice of a
        // level can slip past it.
        tutorial().Initialize();
        tutorial().showNotice = [this](const TutorialNotice& notice) {
            notices.push_back({notice.text, game.play().Time()});
        };
    }
    // The taker writes to notices, which is destroyed before game because it is declared after it.
    // Removing the taker here keeps the tutorial from calling into a list that is gone.
    ~Tutorial() override { tutorial().showNotice = nullptr; }

    ::Tutorial& tutorial() { return *game.scene().screens->tutorial; }
    // Asks for the whole hierarchy, so a hand under a hidden parent counts as hidden too.
    bool HandShown() { return tutorial().handImage->gameObject().activeInHierarchy(); }
    std::vector<float> TimesOf(const std::string& text) const {
        std::vector<float> times;
        for (const auto& [said, at] : notices) {
            if (said == text) {
                times.push_back(at);
            }
        }
        return times;
    }

    HeadlessGame game;
    std::vector<std::pair<std::string, float>> notices;
};

TEST_F(Tutorial, OnTheFirstLevelTheHandShowsUntilTheFirstReleaseOfABusEvenBackOnItsOwnCell) {
    game.BuildLayout("Level1", 0);
    game.Frames(2);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(tutorial().isHandAnimRunning);
    EXPECT_EQ(TimesOf("Move the bus to let passenger pass.").size(), 1u);

    // Start and target are the same cell: the bus is pressed and released without changing its
    // place.
    game.DragCell({0, 1}, {0, 1});
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(tutorial().isHandAnimRunning);
}

// Without a taker the notices are the HUD's feedback banner: the hand's waits for the player's press.
TEST_F(Tutorial, TheHandsNoticeIsTheHudsBannerUntilThePlayerPresses) {
    // Undoes the fixture's taker for this test, so nothing is noted and the text has to be read
    // from the HUD.
    tutorial().showNotice = nullptr;
    game.BuildLayout("Level1", 0);
    game.Frames(2);
    EXPECT_EQ(game.FeedbackShown(), "Move the bus to let passenger pass.");
    EXPECT_EQ(game.hud().notificationFeedbackTitle->GetText(), "Bus Stop");
    game.play().Wait(5.0f);
    EXPECT_EQ(game.FeedbackShown(), "Move the bus to let passenger pass.") << "it waits for the player";

    game.DragCell({0, 1}, {0, 1});
    game.play().Wait(1.0f);
    EXPECT_EQ(game.FeedbackShown(), "");
    EXPECT_FALSE(HandShown());
}

// A tunnel's push and the passenger booster announce a move with no bus, a double-decker's new colour
// with its bus but no release: none of them is the player's first drag.
TEST_F(Tutorial, AMoveThatIsNoReleaseOfABusLeavesTheHand) {
    game.BuildLayout("Level1", 0);
    game.Frames(2);
    // The first event carries no bus; the second carries the bus of cell (0, 1) but is not marked
    // as a release. Both must leave the hand up.
    game.eventBus().Fire(GameEvents::OnItemUnclicked());
    game.eventBus().Fire(GameEvents::OnItemUnclicked(HeadlessGame::BusAt(0, 1)));
    game.Frames(2);
    EXPECT_TRUE(HandShown());
}

TEST_F(Tutorial, TheHandShownAgainWithinOnePassKeepsOneLoop) {
    game.BuildLayout("Level1", 0);
    game.Frames(10); // within the first pass
    // Hiding and showing happen with no frame between them, when a loop from the first showing
    // could still be alive beside the new one. The count of 1, now and after several passes, rules
    // that out.
    tutorial().HideHandIcon();
    tutorial().ShowHandIcon();
    EXPECT_TRUE(tutorial().IsHandLoopRunning());
    EXPECT_EQ(tutorial().RunningRoutineCount(), 1u) << "the hand's loop only: Level1 has no additional queue";
    game.play().Wait(5.0f); // a few passes
    EXPECT_EQ(tutorial().RunningRoutineCount(), 1u);
    EXPECT_TRUE(HandShown());
}

TEST_F(Tutorial, TheSixthLevelSaysGreenPassengersAreFirst) {
    game.BuildLayout("Level6", 5);
    game.Frames(2);
    EXPECT_EQ(TimesOf("Green passengers are first.").size(), 1u);
    EXPECT_FALSE(HandShown());
}

TEST_F(Tutorial, ALevelWithoutAdditionalQueuesNeverReminds) {
    game.BuildLayout("Level2", 1);
    // Long enough to pass both times at which a level with additional queues reminds.
    game.play().Wait(55.0f);
    EXPECT_FALSE(tutorial().IsWatchingQueues());
    EXPECT_TRUE(TimesOf("Pay attention to the other queues!").empty());
}

TEST_F(Tutorial, FiftyFiveSecondsWithoutAMoveRemindAtAboutTenAndFiftySeconds) {
    game.BuildLayout("Level5", 4);
    const float start = game.play().Time();
    game.play().Wait(55.0f);
    const std::vector<float> times = TimesOf("Pay attention to the other queues!");
    // Exactly two: the reminder does not fall silent after the first, and the next comes about 40
    // seconds later rather than every 10.
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0] - start, 10.0f, 0.1f);
    EXPECT_NEAR(times[1] - start, 50.0f, 0.2f);
}

TEST_F(Tutorial, AMoveRestartsTheReminderAndAPausedGameCountsNoTime) {
    game.BuildLayout("Level5", 4);
    const float start = game.play().Time();
    game.play().Wait(8.0f);
    game.eventBus().Fire(GameEvents::OnItemUnclicked());
    game.play().Focus(false);
    game.play().Wait(30.0f); // thirty seconds in the background
    game.play().Focus(true);
    game.play().Wait(9.0f);
    // 8 seconds before the move and 9 after it make 17 of play. The limit of 10 is not reached,
    // because the move restarted the count and the 30 seconds without focus added nothing.
    EXPECT_TRUE(TimesOf("Pay attention to the other queues!").empty()) << "17 s of play, 9 since the move";
    game.play().Wait(2.0f);
    const std::vector<float> times = TimesOf("Pay attention to the other queues!");
    ASSERT_EQ(times.size(), 1u);
    // The move came at 8 and the reminder follows 10 seconds of play later, at 18. Game time
    // stands still in the background, so the 30 seconds do not appear here.
    EXPECT_NEAR(times[0] - start, 18.0f, 0.2f);
}

TEST_F(Tutorial, TheEndOfALevelStopsTheReminder) {
    game.BuildLayout("Level5", 4);
    game.Frames(2);
    // Makes sure the watch was running, as the check after the loss would otherwise also hold for
    // one that never began.
    ASSERT_TRUE(tutorial().IsWatchingQueues());
    game.eventBus().Fire(GameEvents::OnLevelFailed());
    EXPECT_FALSE(tutorial().IsWatchingQueues());
}

} // namespace
