#pragma once

#include "engine/physics/ColliderFootprint.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>

#include <array>

namespace engine {

class PhysicsWorld;

// A shape that takes part in physics while it is enabled on an active object. It moves with the
// nearest enabled Rigidbody on its object or an ancestor; without one it is a static collider.
// Solid colliders block bodies on the ground plane; triggers let them pass and report touches
// (OnTriggerEnter/OnTriggerExit) when at least one of the two colliders moves with a Rigidbody.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false; // reports touches instead of blocking; read at every fixed step

    // Where the ray enters this collider's 3D shape within maxDistance world units; false when it
    // misses, or starts inside the shape.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // The shape's outline on the ground plane; localToFrame maps this object's local space to the frame
    // of the body the collider belongs to.
    virtual ColliderFootprint Footprint(const glm::mat4& localToFrame) const = 0;
    // The shape's own measures in local units (centre, then size or radius): while they and the poses
    // stay the same, so does the footprint.
    virtual std::array<float, 6> LocalShape() const = 0;

protected:
    Collider() = default;
    void Awake() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world = nullptr; // the world it joined on waking
};

} // namespace engine
