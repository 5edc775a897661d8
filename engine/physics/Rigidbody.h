#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;

// How a body moves.
enum class RigidbodyType {
    Static,    // does not move by physics; follows its transform
    Kinematic, // does not move by physics; follows its transform and pushes dynamic bodies aside
    Dynamic,   // moved by its velocity and by contacts; its transform follows it
};

// A body on the ground plane (world x and z) that carries the colliders of its object and of the
// objects below it. At every fixed step static and kinematic bodies jump to their transform; dynamic
// bodies move by the solver and write x, z and yaw back into their transform (y is kept). A transform
// moved by code moves a dynamic body too. A disabled body, or one on an inactive object, leaves the world.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    RigidbodyType bodyType = RigidbodyType::Dynamic; // read at every fixed step; may change at any time
    bool freezeRotation = false;                     // contacts do not turn the body

    bool isKinematic() const { return bodyType == RigidbodyType::Kinematic; }
    // True makes the body kinematic, false dynamic.
    void SetKinematic(bool kinematic) {
        bodyType = kinematic ? RigidbodyType::Kinematic : RigidbodyType::Dynamic;
    }

    // World units per second on the ground plane (y is 0); after a fixed step, the solver's result.
    glm::vec3 velocity() const { return linearVelocity; }
    // Moves a dynamic body from the next fixed step on; y is ignored. Static and kinematic bodies
    // follow their transform instead, and read back 0.
    void SetVelocity(glm::vec3 value) { linearVelocity = {value.x, 0.0f, value.z}; }

protected:
    void Awake() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world = nullptr; // the world it joined on waking
    glm::vec3 linearVelocity{0.0f};
};

} // namespace engine
