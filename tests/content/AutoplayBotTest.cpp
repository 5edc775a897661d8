#include "content/AutoplayBot.h"

#include "content/AutoplayClock.h"
#include "content/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A layout of `width` x `height` cells with the buses and the passengers of the main queues, framed
// as the shipped levels are. The main queues meet the lot at its last cell.
LevelData Layout(int width, int height, const std::string& items, const std::string& passengers,
                 const std::string& queues = "[]") {
    const std::string text = "{\"graphWidth\": " + std::to_string(width) +
                             ", \"graphHeight\": " + std::to_string(height) + ", \"Items\": " + items +
                             ", \"passangers\": " + passengers + ", \"queues\": " + queues + "}";
    std::string error;
    std::optional<LevelData> layout = LevelLoader::Parse(text, "bot layout", &error);
    EXPECT_TRUE(layout) << error;
    LevelData framed = layout.value_or(LevelData{});
    framed.cameraPos = {3.0f * (width - 1), 60.0f, 3.0f * height - 40.0f};
    framed.cameraAngle = {55.0f, 0.0f, 0.0f};
    framed.cameraSize = 5.35f * width + 8.8f;
    return framed;
}

std::string Bus(int x, int y, const char* direction, const char* type, const char* color) {
    return "{\"position\": [" + std::to_string(x) + ", " + std::to_string(y) + "], \"direction\": \"" +
           direction + "\", \"busType\": \"" + type + "\", \"ColorList\": [\"" + color + "\"]}";
}

struct Puzzle {
    const char* name;
    LevelData layout;
    int leastMoves; // the moves it needs at least
};

class AutoplayBotPuzzle : public ::testing::TestWithParam<Puzzle> {};

TEST_P(AutoplayBotPuzzle, WinsWithThePointerAlone) {
    PlaySession session(3);
    AutoplayClock& clock = session.runtime().scene().CreateObject("Clock").AddComponent<AutoplayClock>();
    AutoplayBot bot(session);
    session.Build(GetParam().layout, 0, 120, 0);
    AutoplayBot::LevelResult result = bot.PlayLevel(clock, 120);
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
                      "[" + Bus(3, 3, "Horizontal", "Short", "Blue") + ", " +
                          Bus(0, 0, "Horizontal", "Short", "Red") + ", " +
                          Bus(1, 0, "Horizontal", "Short", "Red") + "]",
                      R"([{"color": "Red", "count": 24}, {"color": "Blue", "count": 12}])"),
               1},
        // the red bus in the corner is walled in by the yellow one, which is wanted second
        Puzzle{"WalledIn",
               Layout(4, 4,
                      "[" + Bus(0, 0, "Horizontal", "Short", "Red") + ", " +
                          Bus(0, 1, "Horizontal", "Long", "Yellow") + ", " +
                          Bus(2, 0, "Vertical", "Long", "Green") + "]",
                      R"([{"color": "Red", "count": 12}, {"color": "Yellow", "count": 24},
                          {"color": "Green", "count": 24}])"),
               1},
        // a row of buses across the lot keeps the passengers from the far side
        Puzzle{"Barrier",
               Layout(5, 5,
                      "[" + Bus(0, 2, "Horizontal", "Long", "Red") + ", " +
                          Bus(2, 2, "Horizontal", "Short", "Red") + ", " +
                          Bus(3, 2, "Horizontal", "Long", "Yellow") + ", " +
                          Bus(1, 0, "Vertical", "Long", "Blue") + "]",
                      R"([{"color": "Blue", "count": 24}, {"color": "Red", "count": 36},
                          {"color": "Yellow", "count": 24}])"),
               1},
        // the bus in front of the red one is boxed in too: one bus must go before it can
        Puzzle{"BoxedIn",
               Layout(4, 3,
                      "[" + Bus(0, 0, "Horizontal", "Short", "Red") + ", " +
                          Bus(0, 1, "Horizontal", "Short", "Yellow") + ", " +
                          Bus(1, 1, "Horizontal", "Long", "Green") + ", " +
                          Bus(0, 2, "Horizontal", "Short", "Blue") + "]",
                      R"([{"color": "Red", "count": 12}, {"color": "Yellow", "count": 12},
                          {"color": "Green", "count": 24}, {"color": "Blue", "count": 12}])"),
               2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayBot, LeavesALevelThatNeedsNoMoveToThePassengers) {
    PlaySession session(3);
    AutoplayClock& clock = session.runtime().scene().CreateObject("Clock").AddComponent<AutoplayClock>();
    AutoplayBot bot(session);
    session.Build(Layout(3, 3, "[" + Bus(0, 0, "Horizontal", "Short", "Red") + "]",
                         R"([{"color": "Red", "count": 12}])"),
                  0, 60, 0);
    AutoplayBot::LevelResult result = bot.PlayLevel(clock, 60);
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.moves, 0);
    EXPECT_EQ(result.secondsLeft, 60) << "the clock starts with the first press";
}

TEST(AutoplayBot, ALevelItCannotSolveEndsWhenTheClockRunsOut) {
    PlaySession session(3);
    AutoplayClock& clock = session.runtime().scene().CreateObject("Clock").AddComponent<AutoplayClock>();
    AutoplayBot bot(session);
    // no bus of the passengers' colour: the bot moves the one bus and then the clock runs down
    session.Build(Layout(3, 3, "[" + Bus(0, 0, "Horizontal", "Short", "Red") + "]",
                         R"([{"color": "Blue", "count": 12}])"),
                  0, 5, 0);
    AutoplayBot::LevelResult result = bot.PlayLevel(clock, 5);
    EXPECT_FALSE(result.won);
    EXPECT_EQ(result.secondsLeft, 0);
    EXPECT_EQ(session.events().Count("OnTimeOver"), 1);
    EXPECT_EQ(session.events().Count("OnLevelFailed"), 1);
}

} // namespace
