#include "engine/pool/ObjectPool.h"

#include <algorithm>

namespace engine {

ObjectPool::ObjectPool(Scene& s) : scene(s), parking(s.CreateObject("ObjectPool")) {}

GameObject& ObjectPool::Spawn(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                              Transform* parent) {
    auto& freeList = free[&prefab];
    while (!freeList.empty()) {
        std::shared_ptr<GameObject> object = freeList.back().lock();
        freeList.pop_back();
        if (!object || object->IsDestroyed()) {
            continue; // destroyed while parked
        }
        object->transform().SetParent(parent, false);
        object->transform().SetPosition(position);
        object->transform().SetRotation(rotation);
        object->SetActive(true);
        spawned.push_back({object, &prefab});
        return *object;
    }
    GameObject& object = scene.Instantiate(prefab, position, rotation, parent);
    spawned.push_back({object.weak_from_this(), &prefab});
    return object;
}

void ObjectPool::Despawn(GameObject& object) {
    auto it = std::find_if(spawned.begin(), spawned.end(),
                           [&](const Entry& entry) { return entry.object.lock().get() == &object; });
    if (it == spawned.end()) {
        return;
    }
    const Entry entry = *it;
    spawned.erase(it);
    object.SetActive(false);
    object.transform().SetParent(&parking.transform(), false);
    free[entry.prefab].push_back(entry.object);
}

void ObjectPool::DespawnAll() {
    while (!spawned.empty()) {
        std::shared_ptr<GameObject> object = spawned.back().object.lock();
        if (!object) {
            spawned.pop_back();
            continue;
        }
        Despawn(*object);
    }
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
    return std::any_of(spawned.begin(), spawned.end(),
                       [&](const Entry& entry) { return entry.object.lock().get() == &object; });
}

size_t ObjectPool::FreeCount(const Prefab& prefab) const {
    auto it = free.find(&prefab);
    return it == free.end() ? 0 : it->second.size();
}

} // namespace engine
