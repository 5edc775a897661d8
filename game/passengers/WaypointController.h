#pragma once

#include "engine/scene/Component.h"
#include "game/core/GameTypes.h"

#include <vector>

namespace engine {
class Transform;
}
class WaypointNode;

// The walkway graph inside a people area: its nodes, laid out in the area's template, and the four exits,
// each the transform of one of the nodes.
class WaypointController : public engine::Component {
public:
    std::vector<WaypointNode*> Nodes;
    engine::Transform* topExitPoint = nullptr; // towards +z, the row above the area
    engine::Transform* leftExitPoint = nullptr;
    engine::Transform* rightExitPoint = nullptr;
    engine::Transform* bottomExitPoint = nullptr;

    // Bottom, Left and Right give their exits; anything else the top one.
    engine::Transform* GetExitPoint(PassengerPoint exitDirection) const;
    // The first node whose transform is the exit point; null when none is.
    WaypointNode* GetNode(const engine::Transform* exitPoint) const;
    // Fills `route` with the route with the fewest hops from start to end, both included, found
    // breadth-first over each node's neighbours in their order; empty when end cannot be reached (or
    // either is null). The search's working lists are kept, so a walk of the crowd does not allocate.
    void GetPath(WaypointNode* start, WaypointNode* end, std::vector<WaypointNode*>& route) const;

private:
    struct Reached {
        WaypointNode* node;
        WaypointNode* from; // the node it was reached from; null for the start
    };
    mutable std::vector<Reached> reached; // in the order found: the search's queue and its way back
};
