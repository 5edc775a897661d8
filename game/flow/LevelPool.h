#pragma once

#include "engine/pool/ObjectPool.h"
#include "game/core/SceneSingleton.h"

#include <memory>

// The object pool of the running scene from which every level object is taken (tiles, buses, ghosts,
// passengers, effects); clearing a level returns all of them at once.
class LevelPool : public SceneSingleton<LevelPool> {
public:
    // The running scene's pool, made on first use.
    static LevelPool& Instance() { return FindOrCreate(); }

    // An object of the prefab at the world pose, under the parent (or at the root), active.
    static engine::GameObject& Spawn(const engine::Prefab& prefab, const glm::vec3& position,
                                     const glm::quat& rotation, engine::Transform* parent = nullptr);
    // Returns a spawned object; objects the pool did not spawn are left alone.
    static void Despawn(engine::GameObject& object);
    // Returns every spawned object.
    static void DespawnAll();

    engine::ObjectPool& pool() { return *objects; }

protected:
    void Awake() override;

private:
    std::unique_ptr<engine::ObjectPool> objects;
};

// A template the scene has filled in; a default Prefab (no name, nothing to build) stands for none.
inline bool IsTemplate(const engine::Prefab* prefab) {
    return prefab != nullptr && (prefab->build || !prefab->name.empty());
}
