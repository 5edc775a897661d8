#pragma once

#include "engine/physics/Collider.h"

#include <glm/vec3.hpp>

namespace engine {

// A sphere in the object's local space, scaled by the object's largest scale. On the ground plane it
// is a circle.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(glm::vec3 center, float radius) : center(center), radius(radius) {}

    glm::vec3 center{0.0f}; // local units
    float radius = 0.5f;    // local units

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    ColliderFootprint Footprint(const glm::mat4& localToFrame) const override;
    std::array<float, 6> LocalShape() const override {
        return {center.x, center.y, center.z, radius, 0.0f, 0.0f};
    }
};

} // namespace engine
