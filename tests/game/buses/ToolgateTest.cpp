/*
 * Builds small empty levels and fires the win event to follow the gate's state: down after a
 * build, open soon after a win, and down again after the next build, even with a lift under way.
 */
#include "game/buses/Toolgate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameEvents.h"
#include "tests/support/HeadlessGame.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_support::HeadlessGame;

LevelData EmptyLot() {
    return HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3})");
}

TEST(Toolgate, IsDownWhileALevelIsPlayedAndLiftsWhenItIsWon) {
    HeadlessGame game;
    game.BuildLayout(EmptyLot());
    Toolgate& gate = *game.scene().tollgate;
    EXPECT_FALSE(gate.IsOpen());
    game.eventBus().Fire(GameEvents::OnLevelCompleted{});
    game.Frames(6); // 0.1 s
    EXPECT_TRUE(gate.IsOpen());
    game.Frames(12);
    // A quaternion and its negative are the same rotation, hence the absolute value. By now 18
    // frames, 0.3 s, have passed since the win.
    const glm::quat lifted = engine::Transform::EulerToQuat({0.0f, 180.0f, gate.isReverse ? -90.0f : 90.0f});
    EXPECT_NEAR(std::abs(glm::dot(lifted, gate.barrier->localRotation())), 1.0f, 1e-5f);
}

TEST(Toolgate, ALevelLoadPutsItDownAndStopsALiftUnderWay) {
    HeadlessGame game;
    game.BuildLayout(EmptyLot());
    Toolgate& gate = *game.scene().tollgate;
    game.eventBus().Fire(GameEvents::OnLevelCompleted{});
    game.Frames(3);
    game.BuildLayout(EmptyLot());
    EXPECT_FALSE(gate.IsOpen());
    // Far longer than the 6 frames in which a win opens the gate, so a surviving lift would show.
    game.Frames(20);
    EXPECT_FALSE(gate.IsOpen()) << "the old level's lift died with the load";
}

} // namespace
