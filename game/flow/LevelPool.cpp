/*
 * Static spawn and despawn calls are forwarded to the engine pool owned by the running scene's
 * instance; Awake builds that pool only when RegisterInScene returns true.
 */
#include "game/flow/LevelPool.h"

engine::GameObject& LevelPool::Spawn(const engine::Prefab& prefab, const glm::vec3& position,
                                     const glm::quat& rotation, engine::Transform* parent) {
    return Instance().pool().Spawn(prefab, position, rotation, parent);
}

void LevelPool::Despawn(engine::GameObject& object) {
    Instance().pool().Despawn(object);
}

void LevelPool::DespawnAll() {
    Instance().pool().DespawnAll();
}

void LevelPool::Awake() {
    if (!RegisterInScene()) {
        return;
    }
    objects = std::make_unique<engine::ObjectPool>(scene());
}
