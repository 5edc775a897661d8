/*
 * Checks that world-space points are copied unchanged, and that local ones move with the object
 * and repeat the first when looping.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(LineRenderer, LocalPointsFollowTheObjectAndALoopCloses) {
    Runtime runtime;
    GameObject& object = runtime.scene().CreateObject("path");
    object.transform().SetPosition({10, 0, 0});
    auto& line = object.AddComponent<LineRenderer>();
    line.points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};

    std::vector<glm::vec3> world{{5, 5, 5}}; // what a list held before is replaced
    line.WorldPoints(world);
    EXPECT_EQ(world, line.points);
    line.useWorldSpace = false;
    line.loop = true;
    // With the object at x = 10, local (1, 0, 1) becomes (11, 0, 1), and three points give four.
    const std::vector<glm::vec3> expected{{10, 0, 0}, {11, 0, 0}, {11, 0, 1}, {10, 0, 0}};
    line.WorldPoints(world);
    EXPECT_EQ(world, expected);
}

} // namespace
