/*
 * Finds walking routes through a people area. A direction becomes an exit with GetExitPoint, the
 * exit its node with GetNode, and two nodes a route with GetPath. GetPath works in the member list
 * reached, so two searches on one controller must not overlap.
 */
#include "game/passengers/WaypointController.h"

#include "game/passengers/WaypointNode.h"

#include <algorithm>

engine::Transform* WaypointController::GetExitPoint(PassengerPoint exitDirection) const {
    switch (exitDirection) {
    case PassengerPoint::Bottom:
        return bottomExitPoint;
    case PassengerPoint::Left:
        return leftExitPoint;
    case PassengerPoint::Right:
        return rightExitPoint;
    default:
        return topExitPoint;
    }
}

WaypointNode* WaypointController::GetNode(const engine::Transform* exitPoint) const {
    auto found = std::find_if(Nodes.begin(), Nodes.end(), [exitPoint](const WaypointNode* node) {
        return &node->transform() == exitPoint;
    });
    return found != Nodes.end() ? *found : nullptr;
}

void WaypointController::GetPath(WaypointNode* start, WaypointNode* end,
                                 std::vector<WaypointNode*>& route) const {
    route.clear();
    if (start == nullptr || end == nullptr) {
        return;
    }
    // The walkways are a few dozen nodes: a list searched from the front serves as the seen set.
    auto find = [this](const WaypointNode* node) {
        return std::find_if(reached.begin(), reached.end(),
                            [node](const Reached& r) { return r.node == node; });
    };
    reached.clear();
    reached.push_back({start, nullptr});
    // Goes by index and copies the node out, because push_back below may move the list's storage
    // during the loop.
    for (size_t next = 0; next < reached.size(); ++next) {
        WaypointNode* at = reached[next].node;
        if (at == end) {
            // Each from is itself in reached and the start's is null, so the way back ends there.
            // If A leads to B and C, and both lead to D, D is reached from B, and D, B, A is
            // reversed to A, B, D.
            for (WaypointNode* back = end; back != nullptr; back = find(back)->from) {
                route.push_back(back);
            }
            std::reverse(route.begin(), route.end());
            return;
        }
        for (WaypointNode* neighbour : at->ConnectedNodes) {
            if (neighbour != nullptr && find(neighbour) == reached.end()) {
                reached.push_back({neighbour, at});
            }
        }
    }
}
