/*
 * Hooks the particle system's stop callback on waking, so a finished effect hands back its own
 * object.
 */
#include "game/buses/PoolableParticle.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/flow/LevelPool.h"

void PoolableParticle::Awake() {
    if (auto* particle = gameObject().GetComponent<engine::ParticleSystem>()) {
        particle->onStopped = [this] { LevelPool::Despawn(gameObject()); };
    }
}
