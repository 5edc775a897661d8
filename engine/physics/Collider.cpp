/*
 * Adds a collider to the current world on waking and removes it from that same world on
 * destruction.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (world) {
        world->Remove(*this);
    }
}

void Collider::Awake() {
    world = &PhysicsWorld::Current();
    world->Add(*this);
}

} // namespace engine
