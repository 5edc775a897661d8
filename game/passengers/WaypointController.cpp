#include "game/passengers/WaypointController.h"

#include "game/passengers/WaypointNode.h"

#include <algorithm>
#include <deque>
#include <map>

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

std::vector<WaypointNode*> WaypointController::GetPath(WaypointNode* start, WaypointNode* end) const {
    if (start == nullptr || end == nullptr) {
        return {};
    }
    std::map<WaypointNode*, WaypointNode*> cameFrom{{start, nullptr}};
    std::deque<WaypointNode*> open{start};
    while (!open.empty()) {
        WaypointNode* at = open.front();
        open.pop_front();
        if (at == end) {
            std::vector<WaypointNode*> route;
            for (WaypointNode* back = end; back != nullptr; back = cameFrom[back]) {
                route.push_back(back);
            }
            std::reverse(route.begin(), route.end());
            return route;
        }
        for (WaypointNode* next : at->ConnectedNodes) {
            if (next != nullptr && cameFrom.emplace(next, at).second) {
                open.push_back(next);
            }
        }
    }
    return {};
}
