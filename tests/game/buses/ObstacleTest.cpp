// Scenario tests of the obstacles: their looks and the sidewalk pieces round ground obstacles, on lots
// built headless.

#include "game/buses/Obstacle.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/grid/GridManager.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::HeadlessGame;

// A 4 x 5 lot with the obstacles (a JSON list).
LevelData ObstacleLayout(const std::string& obstacles) {
    // The text is spliced in as it stands, so the caller passes a complete JSON list, brackets
    // included.
    return HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 5, "Obstacles": )" + obstacles + "}");
}

Obstacle* ObstacleAt(HeadlessGame& game, int x, int y) {
    for (Obstacle* obstacle : game.runtime().scene().FindObjectsOfType<Obstacle>()) {
        if (obstacle->X() == x && obstacle->Y() == y) {
            return obstacle;
        }
    }
    return nullptr;
}

// The pieces shown, in the order top, bottom, right, left: "TB.L" has the right one hidden.
std::string Shown(const Obstacle& obstacle) {
    std::string shown;
    const char marks[] = {'T', 'B', 'R', 'L'};
    // marks follows the order of sidewalks and has four letters, so the two must change together.
    for (size_t i = 0; i < obstacle.sidewalks.size(); ++i) {
        shown += obstacle.sidewalks[i]->activeSelf() ? marks[i] : '.';
    }
    return shown;
}

// The lot is 4 wide, so x runs from 0 to 3. The obstacle on (3, 2) loses its right piece to the
// edge but keeps the left one, because its neighbour on (2, 2) is not a ground obstacle; (1, 3)
// touches neither an edge nor another ground obstacle and keeps all four.
TEST(Obstacle, GroundObstaclesHideThePiecesFacingTheEdgeAndEachOther) {
    HeadlessGame game;
    game.BuildLayout(ObstacleLayout(R"([{"position": [0, 0], "isGroundObstacle": true},
        {"position": [1, 0], "isGroundObstacle": true}, {"position": [3, 2], "isGroundObstacle": true},
        {"position": [2, 2], "isGroundObstacle": false}, {"position": [1, 3], "isGroundObstacle": true}])"));
    EXPECT_EQ(Shown(*ObstacleAt(game, 0, 0)), "T...")
        << "the corner hides bottom and left, its neighbour on the right the right";
    EXPECT_EQ(Shown(*ObstacleAt(game, 1, 0)), "T.R.") << "bottom edge, left neighbour";
    EXPECT_EQ(Shown(*ObstacleAt(game, 3, 2)), "TB.L") << "the ordinary obstacle on its left keeps that piece";
    EXPECT_EQ(Shown(*ObstacleAt(game, 1, 3)), "TBRL");
    EXPECT_EQ(Shown(*ObstacleAt(game, 2, 2)), "....") << "only ground obstacles are framed";
}

TEST(Obstacle, EachIdShowsItsOwnLookAndOneBeyondTheLooksShowsTheFirst) {
    HeadlessGame game;
    // Set up before the layout is built, since the unknown id is reported during the build.
    engine::LogCapture log;
    game.BuildLayout(ObstacleLayout(R"([{"position": [0, 0], "obstacleId": 1}, {"position": [1, 0],
        "obstacleId": 3}, {"position": [2, 0], "obstacleId": 9}])"));
    // Pairs of column and expected look: ids 1 and 3 lie within the 4 looks and select themselves,
    // 9 lies beyond them and falls back to look 0.
    for (const auto& [x, look] : {std::pair{0, 1}, std::pair{1, 3}, std::pair{2, 0}}) {
        const Obstacle* obstacle = ObstacleAt(game, x, 0);
        EXPECT_EQ(obstacle->ShownLook(), look);
        for (int i = 0; i < obstacle->looks->childCount(); ++i) {
            EXPECT_EQ(obstacle->looks->GetChild(i)->gameObject().activeSelf(), i == look)
                << x << " look " << i;
        }
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "obstacleId 9 is not one of its 4 looks"));
}

TEST(Obstacle, APooledObstacleComesBackWithAllFourPiecesAndTrimsOnlyWhereItStands) {
    HeadlessGame game;
    game.BuildLayout(ObstacleLayout(R"([{"position": [0, 0], "isGroundObstacle": true},
        {"position": [3, 4], "isGroundObstacle": true}])"));
    // These pointers are used again after the next build, which works because obstacles go back to
    // the pool instead of being destroyed.
    Obstacle* corner = ObstacleAt(game, 0, 0);
    Obstacle* other = ObstacleAt(game, 3, 4);
    ASSERT_EQ(Shown(*corner), "T.R.");

    // the next level needs one obstacle: the other one stays in the pool, its pieces all shown
    game.BuildLayout(ObstacleLayout(R"([{"position": [1, 2], "isGroundObstacle": true}])"));
    Obstacle* reused = ObstacleAt(game, 1, 2);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(Shown(*reused), "TBRL");
    // Either of the two may be handed out again, so the test works out which one stayed behind
    // instead of counting on the pool's order.
    Obstacle* pooled = reused == corner ? other : corner;
    EXPECT_FALSE(pooled->gameObject().activeSelf());
    EXPECT_EQ(Shown(*pooled), "TBRL") << "a pooled obstacle does not trim at its old cell";
}

} // namespace
