#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr; // the collider hit
    glm::vec3 point{0.0f};        // world point where the ray enters the shape
    glm::vec3 normal{0.0f};       // unit world normal of the surface at the point
    float distance = 0.0f;        // world units from the ray's origin to the point
};

} // namespace engine
