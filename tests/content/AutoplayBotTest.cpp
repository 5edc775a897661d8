#include "content/AutoplayBot.h"

#include "content/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelManager.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using testing_support::BusItem;

// A layout of `width` x `height` cells with the buses (a JSON array) and the passengers of the main
// queues, framed as the shipped levels are. The main queues meet the lot at its last cell.
LevelData Layout(int width, int height, const std::string& items, const std::string& passengers,
                 const std::string& queues = "[]") {
    return testing_support::ParsedLayout(
        "{\"graphWidth\": " + std::to_string(width) + ", \"graphHeight\": " + std::to_string(height) +
        ", \"Items\": " + items + ", \"passangers\": " + passengers + ", \"queues\": " + queues + "}");
}

struct Puzzle {
    const char* name;
    LevelData layout;
    int leastMoves; // the moves it needs at least
};

void PrintTo(const Puzzle& c, std::ostream* os) {
    *os << c.name;
}

class AutoplayBotPuzzle : public ::testing::TestWithParam<Puzzle> {};

TEST_P(AutoplayBotPuzzle, WinsWithThePointerAlone) {
    PlaySession session(3);
    AutoplayBot bot(session);
    session.Build(GetParam().layout, 0, 120, 0);
    AutoplayBot::LevelResult result = bot.PlayLevel(120);
    EXPECT_TRUE(result.won) << GetParam().name << "\n" << session.SnapshotText();
    EXPECT_GE(result.moves, GetParam().leastMoves);
    EXPECT_GT(result.secondsLeft, 0);
    EXPECT_LT(result.secondsLeft, 120) << "the first press started the clock";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayBotPuzzle,
    ::testing::Values(
        // the bus on the head cell is of the second colour: it must go, and stay within reach
        Puzzle{"HeadCellTaken",
               Layout(4, 4,
                      "[" + BusItem(3, 3, "Blue", "Short", "Horizontal") + ", " +
                          BusItem(0, 0, "Red", "Short", "Horizontal") + ", " +
                          BusItem(1, 0, "Red", "Short", "Horizontal") + "]",
                      R"([{"color": "Red", "count": 24}, {"color": "Blue", "count": 12}])"),
               1},
        // the red bus in the corner is walled in by the yellow one, which is wanted second
        Puzzle{"WalledIn",
               Layout(4, 4,
                      "[" + BusItem(0, 0, "Red", "Short", "Horizontal") + ", " +
                          BusItem(0, 1, "Yellow", "Long", "Horizontal") + ", " +
                          BusItem(2, 0, "Green", "Long", "Vertical") + "]",
                      R"([{"color": "Red", "count": 12}, {"color": "Yellow", "count": 24},
                          {"color": "Green", "count": 24}])"),
               1},
        // a row of buses across the lot keeps the passengers from the far side
        Puzzle{"Barrier",
               Layout(5, 5,
                      "[" + BusItem(0, 2, "Red", "Long", "Horizontal") + ", " +
                          BusItem(2, 2, "Red", "Short", "Horizontal") + ", " +
                          BusItem(3, 2, "Yellow", "Long", "Horizontal") + ", " +
                          BusItem(1, 0, "Blue", "Long", "Vertical") + "]",
                      R"([{"color": "Blue", "count": 24}, {"color": "Red", "count": 36},
                          {"color": "Yellow", "count": 24}])"),
               1},
        // the bus in front of the red one is boxed in too: one bus must go before it can
        Puzzle{"BoxedIn",
               Layout(4, 3,
                      "[" + BusItem(0, 0, "Red", "Short", "Horizontal") + ", " +
                          BusItem(0, 1, "Yellow", "Short", "Horizontal") + ", " +
                          BusItem(1, 1, "Green", "Long", "Horizontal") + ", " +
                          BusItem(0, 2, "Blue", "Short", "Horizontal") + "]",
                      R"([{"color": "Red", "count": 12}, {"color": "Yellow", "count": 12},
                          {"color": "Green", "count": 24}, {"color": "Blue", "count": 12}])"),
               2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayBot, LeavesALevelThatNeedsNoMoveToThePassengers) {
    PlaySession session(3);
    AutoplayBot bot(session);
    session.Build(Layout(3, 3, "[" + BusItem(0, 0, "Red", "Short", "Horizontal") + "]",
                         R"([{"color": "Red", "count": 12}])"),
                  0, 60, 0);
    AutoplayBot::LevelResult result = bot.PlayLevel(60);
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.moves, 0);
    EXPECT_EQ(result.secondsLeft, 60) << "the clock starts with the first press";
}

TEST(AutoplayBot, ALevelItCannotSolveEndsWhenTheClockRunsOut) {
    PlaySession session(3);
    AutoplayBot bot(session);
    // no bus of the passengers' colour: the bot moves the one bus and then the clock runs down
    session.Build(Layout(3, 3, "[" + BusItem(0, 0, "Red", "Short", "Horizontal") + "]",
                         R"([{"color": "Blue", "count": 12}])"),
                  0, 5, 0);
    AutoplayBot::LevelResult result = bot.PlayLevel(5);
    EXPECT_FALSE(result.won);
    EXPECT_EQ(result.secondsLeft, 0);
    EXPECT_EQ(session.events().Count("OnTimeOver"), 1);
    EXPECT_EQ(session.events().Count("OnLevelFailed"), 1);
}

// The solver's plan for this layout drags a full bus out of the way: the bot plays that move too, as a
// player may, and wins on the catalogue's clock.
TEST(AutoplayBot, PlaysThePlannedDragOfAFullBus) {
    PlaySession session(1);
    AutoplayBot bot(session);
    std::string error;
    const std::optional<LevelData> layout = PlaySession::FindLayout("Intro3", error);
    ASSERT_TRUE(layout.has_value()) << error;
    session.Build(*layout, 0, 45, 0);
    const AutoplayBot::LevelResult result = bot.PlayLevel(45);
    EXPECT_TRUE(result.won) << session.SnapshotText();
    EXPECT_EQ(result.moves, 3) << "the plan's three moves, no more";
}

// The shipped starter layouts of the pieces of the lot (tunnels, crowds, obstacles, locks).
class AutoplayBotStarter : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoplayBotStarter, WinsTheShippedLayout) {
    PlaySession session(5);
    AutoplayBot bot(session);
    std::string error;
    const std::optional<LevelData> layout = PlaySession::FindLayout(GetParam(), error);
    ASSERT_TRUE(layout.has_value()) << error;
    session.Build(*layout, 0, 180, 0);
    const AutoplayBot::LevelResult result = bot.PlayLevel(180);
    EXPECT_TRUE(result.won) << GetParam() << "\n" << session.SnapshotText();
}

INSTANTIATE_TEST_SUITE_P(Layouts, AutoplayBotStarter,
                         ::testing::Values("Level6", "Level7", "Level8", "Level9"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
