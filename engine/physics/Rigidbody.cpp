/*
 * Enters the body into the current world on waking and removes it on destruction.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // Null when the body never woke.
    if (world) {
        world->Remove(*this);
    }
}

void Rigidbody::Awake() {
    world = &PhysicsWorld::Current();
    world->Add(*this);
}

} // namespace engine
