/*
 * Checks route finding and exit lookup on a small walkway graph built by hand. The constructor
 * creates the nodes, links them both ways and assigns the four exits; Route then turns a path into
 * a string of node names, so that a whole route is compared at once. The order of the links is
 * part of the setup, as it decides between routes of equal length.
 */
#include "game/passengers/WaypointController.h"

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/passengers/WaypointNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A hand-laid walkway: a square a-b-d-c with a tail d-e, and f on its own.
class WaypointController : public ::testing::Test {
protected:
    WaypointController() {
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            engine::GameObject& object = runtime.scene().CreateObject(name, &walkway.transform());
            // The letter gives the index, so d lands in slot 3.
            nodes[name[0] - 'a'] = &object.AddComponent<WaypointNode>();
            walkway.Nodes.push_back(nodes[name[0] - 'a']);
        }
        // a gets b as a neighbour before c, and d does too; swapping these links would change the
        // expected routes between a and e.
        Link('a', 'b');
        Link('a', 'c');
        Link('b', 'd');
        Link('c', 'd');
        Link('d', 'e');
        walkway.topExitPoint = &N('a')->transform();
        walkway.bottomExitPoint = &N('e')->transform();
        walkway.leftExitPoint = &N('c')->transform();
        walkway.rightExitPoint = &N('b')->transform();
    }
    WaypointNode* N(char name) { return nodes[name - 'a']; }
    // Each end lists the other, so a link can be walked both ways.
    void Link(char from, char to) {
        N(from)->ConnectedNodes.push_back(N(to));
        N(to)->ConnectedNodes.push_back(N(from));
    }
    std::string Route(char from, char to) {
        std::string names;
        std::vector<WaypointNode*> route{N('f')}; // filled anew, whatever it held
        walkway.GetPath(N(from), N(to), route);
        for (const WaypointNode* node : route) {
            names += node->gameObject().name;
        }
        return names;
    }

    // Must stay declared before walkway, whose initializer creates its object in this runtime's
    // scene.
    engine::Runtime runtime;
    ::WaypointController& walkway =
        runtime.scene().CreateObject("Walkway").AddComponent<::WaypointController>();
    WaypointNode* nodes[6] = {};
};

TEST_F(WaypointController, RoutesHaveTheFewestHopsAndTheFirstFoundWinsATie) {
    // abde and acde both take three hops, so the neighbour order settles it.
    EXPECT_EQ(Route('a', 'e'), "abde") << "b is a's first neighbour";
    EXPECT_EQ(Route('e', 'a'), "edba") << "d leads to b before c";
    EXPECT_EQ(Route('c', 'b'), "cab");
    EXPECT_EQ(Route('d', 'd'), "d");
    EXPECT_EQ(Route('a', 'f'), "") << "f cannot be reached";
    // Starts filled to show that a null start also empties the route.
    std::vector<WaypointNode*> route{N('a')};
    walkway.GetPath(nullptr, N('a'), route);
    EXPECT_TRUE(route.empty());
}

TEST_F(WaypointController, ExitsByDirectionAndNodesByExit) {
    EXPECT_EQ(walkway.GetNode(walkway.GetExitPoint(PassengerPoint::Top)), N('a'));
    EXPECT_EQ(walkway.GetNode(walkway.GetExitPoint(PassengerPoint::Bottom)), N('e'));
    EXPECT_EQ(walkway.GetNode(walkway.GetExitPoint(PassengerPoint::Left)), N('c'));
    EXPECT_EQ(walkway.GetNode(walkway.GetExitPoint(PassengerPoint::Right)), N('b'));
    // 9 matches none of the four directions and falls back to the top exit.
    EXPECT_EQ(walkway.GetExitPoint(static_cast<PassengerPoint>(9)), walkway.topExitPoint);
    EXPECT_EQ(walkway.GetNode(&walkway.transform()), nullptr);
}

} // namespace
