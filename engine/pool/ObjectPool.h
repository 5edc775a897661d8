#pragma once

#include "engine/scene/Scene.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

// Reuses object trees built from prefabs. A spawned object is active at its pose; a despawned one is
// deactivated and parked under the pool until a spawn of the same prefab takes it again.
class ObjectPool {
public:
    explicit ObjectPool(Scene& scene);

    // An object of the prefab at the world pose, under the parent (or at the root), activated.
    GameObject& Spawn(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                      Transform* parent = nullptr);
    // Returns a spawned object to the pool; objects the pool did not spawn are ignored.
    void Despawn(GameObject& object);
    // Returns every spawned object.
    void DespawnAll();
    // Builds and parks objects of the prefab until at least `count` wait for a spawn, so that spawns up
    // to that many build nothing.
    void Prebuild(const Prefab& prefab, size_t count);

    bool IsSpawned(const GameObject& object) const;
    size_t SpawnedCount() const { return spawned.size() - holes; }
    size_t FreeCount(const Prefab& prefab) const;

private:
    struct Entry {
        std::weak_ptr<GameObject> object;
        const GameObject* address; // of the object while it lives; null once despawned
        const Prefab* prefab;
        // An address matches a living entry's object only: a destroyed object's address may be taken again.
        bool Holds(const GameObject& other) const { return address == &other && !object.expired(); }
    };
    // The entry of the spawned object, or the end.
    std::vector<Entry>::iterator Find(const GameObject& object);
    // Deactivates the despawned object and keeps it under the pool for its prefab's next spawn.
    void Park(GameObject& object, Entry entry);

    Scene& scene;
    GameObject& parking;
    std::vector<Entry> spawned; // in spawn order, with holes where objects were despawned
    size_t holes = 0;
    std::map<const Prefab*, std::vector<std::weak_ptr<GameObject>>> free;
};

} // namespace engine
