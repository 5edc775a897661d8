#include "game/flow/ExitRoad.h"

#include "engine/scene/Transform.h"

namespace {
constexpr float kBend = 3.0f; // world units the turn into the lane takes on each of its two legs
} // namespace

std::vector<glm::vec3> ExitRoad::WayOff(glm::vec3 from) const {
    if (lane == nullptr || end == nullptr) {
        return {};
    }
    const glm::vec3 onLane = lane->position();
    const glm::vec3 last = end->position();
    const float along = last.x < from.x ? -1.0f : 1.0f;
    std::vector<glm::vec3> way{from};
    if (from.z > onLane.z + kBend) { // a bus at the lane already turns where it stands
        way.push_back({from.x, onLane.y, onLane.z + kBend});
    }
    way.push_back({from.x + along * kBend, onLane.y, onLane.z});
    way.push_back({last.x, onLane.y, onLane.z});
    return way;
}
