#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Transform;
}

// The road along the lot's exit side that the buses of a won level leave by: each drives down onto the
// lane, turns into it and follows it off screen, instead of crossing the scenery beyond the lot.
class ExitRoad : public engine::Component {
public:
    engine::Transform* lane = nullptr; // on the lane's centre line, at its surface; the lane runs along x
    engine::Transform* end = nullptr;  // on the same line, beyond the screen's edge: where the buses go

    // World points of the way off from `from`: down onto the lane, round a bend and along it to its end.
    // Empty while the road has no lane or end.
    std::vector<glm::vec3> WayOff(glm::vec3 from) const;
};
