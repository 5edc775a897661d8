/*
 * Recycles scene objects per prefab. Spawn takes a parked object from the prefab's free list or
 * instantiates one, and Despawn and DespawnAll hand spawned objects to Park, which puts them back
 * on that list. The lists hold weak pointers, so the pool keeps no object alive, and an entry
 * whose object was destroyed elsewhere is dropped when Spawn or Prebuild comes across it.
 */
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
        // The pose follows the parent because it is a world pose and must hold under the new one;
        // activation comes last, so code it runs sees the object in place.
        object->transform().SetParent(parent, false);
        object->transform().SetPosition(position);
        object->transform().SetRotation(rotation);
        object->SetActive(true);
        spawned.push_back({object, object.get(), &prefab});
        return *object;
    }
    GameObject& object = scene.Instantiate(prefab, position, rotation, parent);
    spawned.push_back({object.weak_from_this(), &object, &prefab});
    return object;
}

std::vector<ObjectPool::Entry>::iterator ObjectPool::Find(const GameObject& object) {
    return std::find_if(spawned.begin(), spawned.end(),
                        [&](const Entry& entry) { return entry.Holds(object); });
}

void ObjectPool::Despawn(GameObject& object) {
    auto it = Find(object);
    if (it == spawned.end()) {
        return;
    }
    Entry entry = std::move(*it);
    // A hole instead of an erase keeps the order without moving the entries behind it; the holes go
    // when they are half the list.
    *it = {};
    ++holes;
    // With 4 entries, two holes stay (4 > 4 is false) and the third removes all three.
    if (holes * 2 > spawned.size()) {
        std::erase_if(spawned, [](const Entry& hole) { return hole.address == nullptr; });
        holes = 0;
    }
    // Parked only once list and hole count agree, in case deactivation runs code that calls the
    // pool.
    Park(object, std::move(entry));
}

// Works from the back and reads the list afresh on each pass, so the newest object is parked
// first.
void ObjectPool::DespawnAll() {
    while (!spawned.empty()) {
        Entry last = std::move(spawned.back());
        spawned.pop_back();
        if (last.address == nullptr) {
            --holes;
            continue;
        }
        if (std::shared_ptr<GameObject> object = last.object.lock()) {
            Park(*object, std::move(last));
        }
    }
}

void ObjectPool::Prebuild(const Prefab& prefab, size_t count) {
    auto& freeList = free[&prefab];
    std::erase_if(freeList, [](const std::weak_ptr<GameObject>& parked) {
        std::shared_ptr<GameObject> object = parked.lock();
        return !object || object->IsDestroyed();
    });
    freeList.reserve(count);
    // Park appends to this same list; references into a std::map stay valid, so the size read here
    // grows.
    while (freeList.size() < count) {
        GameObject& object =
            scene.Instantiate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &parking.transform());
        Park(object, {object.weak_from_this(), &object, &prefab});
    }
}

void ObjectPool::Park(GameObject& object, Entry entry) {
    object.SetActive(false);
    object.transform().SetParent(&parking.transform(), false);
    free[entry.prefab].push_back(std::move(entry.object));
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
    return std::any_of(spawned.begin(), spawned.end(),
                       [&](const Entry& entry) { return entry.Holds(object); });
}

// Can include objects destroyed while parked, until Spawn or Prebuild drops them.
size_t ObjectPool::FreeCount(const Prefab& prefab) const {
    auto it = free.find(&prefab);
    return it == free.end() ? 0 : it->second.size();
}

} // namespace engine
