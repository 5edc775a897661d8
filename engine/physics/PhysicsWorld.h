#pragma once

#include "engine/core/FrameSystem.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

// The physics of the ground plane (world x and z, no gravity) for one runtime. Each fixed step, after the
// components' FixedUpdate: bodies and colliders are brought in line with their components and transforms,
// the world steps, dynamic bodies write their pose back, then trigger touches that began or ended are
// reported to the enabled components of both objects (exits first). A collider that leaves the world while
// touching reports its exits too, so every enter is matched by an exit unless a collider is destroyed.
class PhysicsWorld : public FrameSystem {
public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running runtime; made and added to its frame loop on first use, gone with it.
    static PhysicsWorld& Current();

    // Steps the world by fixedDeltaTime seconds of game time and reports the trigger touches.
    void FixedStep(float fixedDeltaTime) override;

    // Stops (or restores) contacts and trigger touches between colliders on the two layers (0..31).
    // Every pair of layers collides by default.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // Layers outside 0..31 collide with everything.
    bool LayersCollide(int layerA, int layerB) const;

    // By default a step keeps the touches of fixtures that did not move since the last one and lets
    // kinematic bodies that stand idle sleep. Without these shortcuts it tests every pair and solves
    // every body at every step: the plain way, which gives the same touches and the same poses and
    // which the shortcuts are checked against.
    void TakeShortcuts(bool take);

    // The colliders that have woken, in the order they woke (enabled or not).
    const std::vector<Collider*>& Colliders() const { return colliders; }

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);

    std::unique_ptr<Impl> impl;
    std::vector<Collider*> colliders;
};

} // namespace engine
