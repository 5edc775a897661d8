/*
 * Verifies a node's starting state, how setting or removing a bus rewrites its tile type, and how
 * nodes compare by Priority.
 */
#include "game/grid/Node.h"

#include "engine/scene/Scene.h"
#include "tests/support/StandingBus.h"

#include <gtest/gtest.h>

namespace {

TEST(Node, StartsEmptyAtItsCell) {
    Node node(3, 4);
    EXPECT_EQ(node.Position, glm::ivec2(3, 4));
    EXPECT_EQ(node.tileType, TileType::Empty);
    EXPECT_EQ(node.QueueDirection, QueueDirection::None);
    EXPECT_EQ(node.currentBus, nullptr);
    EXPECT_EQ(node.tileObject, nullptr);
}

TEST(Node, SetCurrentBusMarksAndClearsTheCellOverAnyEarlierMarking) {
    engine::Scene scene;
    auto& bus = scene.CreateObject("bus").AddComponent<testing_support::StandingBus>();
    Node node(0, 0);
    // An obstacle marking is put in place before both calls, because SetCurrentBus has to
    // overwrite it: a bus gives Bus, null gives Empty.
    node.tileType = TileType::Obstacle;
    node.SetCurrentBus(&bus);
    EXPECT_EQ(node.tileType, TileType::Bus);
    EXPECT_EQ(node.currentBus, &bus);

    node.tileType = TileType::Obstacle;
    node.SetCurrentBus(nullptr);
    EXPECT_EQ(node.tileType, TileType::Empty);
    EXPECT_EQ(node.currentBus, nullptr);
}

TEST(Node, ComparesByPriority) {
    Node a(0, 0);
    Node b(1, 0);
    a.Priority = 2.0f;
    b.Priority = 5.0f;
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(a), 1);
    b.Priority = 2.0f;
    // Equal priorities compare as 0 although the nodes stand on different cells, so position does
    // not break ties.
    EXPECT_EQ(a.CompareTo(b), 0);
}

} // namespace
