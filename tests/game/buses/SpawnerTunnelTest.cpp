// Scenario tests of the tunnel: each builds a small lot headless with one tunnel and lets its buses out
// through the real pointer input.

#include "game/buses/SpawnerTunnel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/buses/Bus.h"
#include "game/flow/LevelManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using testing_support::HeadlessGame;

constexpr int kGrowFrames = 30; // the bus grows out of the mouth and settles: 0.4 s
constexpr int kPushFrames = 24; // a press in place slides it onto the front cell: 0.3 s

// A 4 x 5 lot with one tunnel on (1, 2) and whatever else the layout adds.
LevelData TunnelLayout(const std::string& direction, const std::string& colors,
                       const std::string& extra = "") {
    // The direction is quoted here, while colors arrives as ready JSON strings separated by
    // commas, and an empty one gives an empty list. extra follows the closed Spawners list, so it
    // must begin with its own comma.
    return HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 5, "Spawners": [{"position": [1, 2],
        "direction": ")" + direction +
                                R"(", "colors": [)" + colors + "]}]" + extra + "}");
}

SpawnerTunnel* TheTunnel(HeadlessGame& game) {
    return game.runtime().scene().FindObjectOfType<SpawnerTunnel>();
}

TileType TypeAt(int x, int y) {
    return GridManager::GetNode(x, y)->tileType;
}

// Count includes the bus standing in the mouth: with two colours it is 2 while Red waits, 1 once
// Red has left and Blue has taken the cell, and 0 after Blue. When the last one goes, the cell
// turns Empty at once, and the tunnel is given further frames to shrink.
TEST(SpawnerTunnel, CountsItsBusesDownAndShrinksAwayWhenUsedUp) {
    HeadlessGame game;
    game.BuildLayout(TunnelLayout("Vertical", R"("Red", "Blue")"));
    SpawnerTunnel* tunnel = TheTunnel(game);
    ASSERT_NE(tunnel, nullptr);
    game.Frames(kGrowFrames);
    Bus* red = tunnel->currentBus();
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->CurrentColor(), ColorsEnum::Red);
    EXPECT_TRUE(red->IsInsideTunnel);
    EXPECT_EQ(tunnel->Count(), 2);
    EXPECT_EQ(HeadlessGame::BusAt(1, 2), red);

    game.DragCell({1, 2}, {3, 4});
    EXPECT_EQ(HeadlessGame::CellsOf(*red), "3,4");
    EXPECT_FALSE(red->IsInsideTunnel);
    Bus* blue = tunnel->currentBus();
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->CurrentColor(), ColorsEnum::Blue);
    EXPECT_EQ(tunnel->Count(), 1);
    EXPECT_EQ(HeadlessGame::BusAt(1, 2), blue) << "the next bus takes the tunnel's cell at once";

    game.Frames(kGrowFrames);
    game.DragCell({1, 2}, {3, 0});
    EXPECT_EQ(tunnel->currentBus(), nullptr);
    EXPECT_EQ(tunnel->Count(), 0);
    EXPECT_EQ(TypeAt(1, 2), TileType::Empty);
    game.Frames(40);
    EXPECT_EQ(tunnel->transform().localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(tunnel->canvasRect->activeSelf()) << "the counter goes with the last bus";
}

// A press and release without movement makes the tunnel push its bus out. For a Vertical tunnel on
// (1, 2) the front cell is (1, 1): during the slide the bus holds both cells and canMove is false;
// afterwards it holds (1, 1) alone and the next bus has come into the tunnel.
TEST(SpawnerTunnel, ReleaseInPlacePushesTheBusOntoTheFrontCellAndSendsPassengersAgain) {
    HeadlessGame game;
    game.BuildLayout(TunnelLayout("Vertical", R"("Red", "Blue")"));
    SpawnerTunnel* tunnel = TheTunnel(game);
    game.Frames(kGrowFrames);
    Bus* red = tunnel->currentBus();
    // Drops the events of the build and the growth, so the list checked at the end starts with the
    // press.
    game.events().Clear();

    game.Press(game.CellScreenPoint(1, 2));
    game.Release(game.CellScreenPoint(1, 2));
    // mid-push the bus is held and its front cell is taken
    EXPECT_FALSE(red->canMove);
    EXPECT_EQ(HeadlessGame::BusAt(1, 1), red);
    EXPECT_EQ(HeadlessGame::BusAt(1, 2), red);
    game.Press(game.CellScreenPoint(1, 2));
    EXPECT_FALSE(red->isSelected) << "a bus sliding out cannot be picked up";
    game.Release(game.CellScreenPoint(1, 2));

    game.Frames(kPushFrames);
    EXPECT_EQ(HeadlessGame::CellsOf(*red), "1,1");
    EXPECT_TRUE(red->canMove);
    EXPECT_FALSE(red->IsInsideTunnel);
    EXPECT_EQ(tunnel->Count(), 1);
    EXPECT_NE(tunnel->currentBus(), nullptr);
    const std::vector<std::string> names = game.events().Names();
    // The press made during the slide adds no second OnItemClicked; order and repeats both count
    // in this comparison.
    const std::vector<std::string> expected{"OnItemClicked", "OnBusNodeChange", "OnItemUnclicked",
                                            "OnBusNodeChange", "OnItemUnclicked"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(game.events().Entries().back().bus, nullptr) << "the push ends with the event without a bus";
}

// One thing that keeps the front cell from being entered, with the direction that points the
// tunnel at it: Vertical faces (1, 1), Horizontal faces (0, 2).
struct BlockedFront {
    const char* name;
    std::string direction;
    std::string extra; // what stands in front of the tunnel on (1, 2)
};

void PrintTo(const BlockedFront& c, std::ostream* os) {
    *os << c.name;
}

class SpawnerTunnelBlocked : public ::testing::TestWithParam<BlockedFront> {};

TEST_P(SpawnerTunnelBlocked, ReleaseInPlaceKeepsTheBusInside) {
    HeadlessGame game;
    game.BuildLayout(TunnelLayout(GetParam().direction, R"("Red")", GetParam().extra));
    SpawnerTunnel* tunnel = TheTunnel(game);
    game.Frames(kGrowFrames);
    Bus* red = tunnel->currentBus();
    ASSERT_NE(red, nullptr);

    game.Press(game.CellScreenPoint(1, 2));
    game.Release(game.CellScreenPoint(1, 2));
    // Waits as long as a push would take, so one that had started would show up in the checks
    // below.
    game.Frames(kPushFrames);
    EXPECT_EQ(tunnel->currentBus(), red) << GetParam().name;
    EXPECT_TRUE(red->IsInsideTunnel);
    EXPECT_EQ(HeadlessGame::CellsOf(*red), "1,2");
    // The refused push must not leave the bus held, or it could not be picked up and dragged out
    // later.
    EXPECT_TRUE(red->canMove);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnerTunnelBlocked,
    ::testing::Values(
        BlockedFront{"BusInFront", "Vertical",
                     R"(, "Items": [{"position": [1, 1], "busType": "Short", "ColorList": ["Blue"]}])"},
        BlockedFront{"ObstacleInFront", "Horizontal", R"(, "Obstacles": [{"position": [0, 2]}])"},
        BlockedFront{"GroundObstacleInFront", "Vertical",
                     R"(, "Obstacles": [{"position": [1, 1], "isGroundObstacle": true}])"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Horizontal tunnel faces the lower x, so on (0, 3) its front would be (-1, 3), off the lot, and
// FrontNode gives null. The push is refused as for a blocked cell, yet a drag to (2, 3) still
// takes the bus out and leaves its cell Empty.
TEST(SpawnerTunnel, FacingTheEdgeCountsAsBlocked) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 5, "Spawners": [{"position":
        [0, 3], "direction": "Horizontal", "colors": ["Red"]}]})"));
    SpawnerTunnel* tunnel = TheTunnel(game);
    game.Frames(kGrowFrames);
    EXPECT_EQ(tunnel->FrontNode(), nullptr);
    Bus* red = tunnel->currentBus();

    game.Press(game.CellScreenPoint(0, 3));
    game.Release(game.CellScreenPoint(0, 3));
    game.Frames(kPushFrames);
    EXPECT_EQ(tunnel->currentBus(), red);
    EXPECT_EQ(HeadlessGame::CellsOf(*red), "0,3");

    game.DragCell({0, 3}, {2, 3});
    EXPECT_EQ(HeadlessGame::CellsOf(*red), "2,3") << "it still leaves by a drag";
    EXPECT_EQ(TypeAt(0, 3), TileType::Empty);
}

TEST(SpawnerTunnel, IsNoTargetForPassengersUntilItsBusLeaves) {
    HeadlessGame game;
    game.BuildLayout(
        TunnelLayout("Vertical", R"("Red")", R"(, "passangers": [{"color": "Red", "count": 3}])"));
    SpawnerTunnel* tunnel = TheTunnel(game);
    // The same wait comes before and after the drag, so leaving the tunnel is what makes the
    // difference between 0 and 3 passengers.
    game.Frames(120);
    Bus* red = tunnel->currentBus();
    EXPECT_EQ(red->numberOfPassanger, 0) << "no passenger is sent to a bus inside its tunnel";

    game.DragCell({1, 2}, {2, 3});
    game.Frames(120);
    EXPECT_EQ(red->numberOfPassanger, 3);
}

// An empty colour list is handled like a used-up tunnel: no bus, the cell Empty from the build on,
// and the tunnel shrinking to nothing in the following frames.
TEST(SpawnerTunnel, WithNoColoursLeavesItsCellEmpty) {
    HeadlessGame game;
    game.BuildLayout(TunnelLayout("Vertical", ""));
    EXPECT_EQ(TheTunnel(game)->currentBus(), nullptr);
    EXPECT_EQ(TypeAt(1, 2), TileType::Empty);
    game.Frames(40);
    EXPECT_EQ(TheTunnel(game)->transform().localScale(), glm::vec3(0.0f));
}

TEST(SpawnerTunnel, ALevelClearedMidPushEndsThePushWithNothingLeftBehind) {
    HeadlessGame game;
    game.BuildLayout(TunnelLayout("Vertical", R"("Red", "Blue")"));
    game.Frames(kGrowFrames);
    game.Press(game.CellScreenPoint(1, 2));
    game.Release(game.CellScreenPoint(1, 2));
    // Three frames of the 24 allowed for a push leave the bus mid-slide, with (1, 1) claimed.
    game.Frames(3);

    game.BuildLayout(TunnelLayout("Vertical", R"("Green")"));
    // Cleared after the rebuild, so an OnItemUnclicked found below would have to come from the
    // later frames, in which the old push would have ended.
    game.events().Clear();
    game.Frames(kPushFrames + kGrowFrames);
    for (const auto& entry : game.events().Entries()) {
        EXPECT_NE(entry.name, "OnItemUnclicked") << "the old push's callbacks died with its level";
    }
    SpawnerTunnel* tunnel = TheTunnel(game);
    ASSERT_NE(tunnel->currentBus(), nullptr);
    EXPECT_EQ(tunnel->currentBus()->CurrentColor(), ColorsEnum::Green);
    EXPECT_EQ(tunnel->Count(), 1);
    // The old push had claimed this cell; the new level has to start with it free.
    EXPECT_EQ(GridManager::GetNode(1, 1)->tileType, TileType::Empty);
}

TEST(SpawnerTunnel, ABusCaughtGrowingReturnsToThePoolAtItsFullSize) {
    HeadlessGame game;
    game.BuildLayout(TunnelLayout("Vertical", R"("Red")"));
    Bus* squashed = TheTunnel(game)->currentBus();
    game.Frames(2);
    // Makes sure the bus is caught small; a full-size one would pass the last check without
    // proving that the scale is reset.
    ASSERT_LT(squashed->transform().localScale().z, 0.5f);

    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 5,
        "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Blue"]}]})"));
    Bus* reused = HeadlessGame::BusAt(0, 0);
    EXPECT_EQ(reused, squashed) << "the pool hands the same bus out again";
    EXPECT_EQ(reused->transform().localScale(), glm::vec3(1.0f));
}

} // namespace
