#pragma once

#include "engine/physics/Collider.h"

#include <glm/vec3.hpp>

namespace engine {

// A box in the object's local space, turned and scaled with the object. On the ground plane it is the
// box's x-z rectangle turned by the object's yaw.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(glm::vec3 center, glm::vec3 size) : center(center), size(size) {}

    glm::vec3 center{0.0f}; // local units
    glm::vec3 size{1.0f};   // full edge lengths, local units

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    ColliderFootprint Footprint(const glm::mat4& localToFrame) const override;
    std::array<float, 6> LocalShape() const override {
        return {center.x, center.y, center.z, size.x, size.y, size.z};
    }
};

} // namespace engine
