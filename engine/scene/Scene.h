#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Owns every scene object and runs the components' per-frame hooks in creation order.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creates an active object, optionally under a parent (keeping a zero local pose).
    GameObject& CreateObject(const std::string& name, Transform* parent = nullptr);
    // Builds the prefab's tree at a world pose, under a parent or at the root, then activates it
    // so that its components wake up with their final pose.
    GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // Marks the object and its subtree for removal at the end of the frame.
    void Destroy(GameObject& object);
    // Marks one component for removal at the end of the frame.
    void Destroy(Component& component);
    // Removes everything marked for destruction: OnDisable, OnDestroy, then the objects go.
    void FlushDestroyed();
    // Destroys every object now (used when the runtime shuts down).
    void Clear();

    // First active-and-enabled component of type T in the scene, or null.
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : components) {
            if (auto* typed = dynamic_cast<T*>(component);
                typed && !component->destroyed && (includeInactive || component->isActiveAndEnabled())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : components) {
            if (auto* typed = dynamic_cast<T*>(component);
                typed && !component->destroyed && (includeInactive || component->isActiveAndEnabled())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // First object with the name (active or not), or null.
    GameObject* Find(const std::string& name) const;

    // The scene's one component of a kind, for the managers a scene holds one of. The caller names the
    // kind by a small number of its own choosing (it indexes a table).
    // The component registered under the key; null when there is none or it has been destroyed.
    Component* Single(size_t key) const { return key < singles.size() ? singles[key] : nullptr; }
    // Registers the component under the key; false, changing nothing, when another one holds it and is not
    // marked for destruction. The scene forgets the component when it is destroyed.
    bool RegisterSingle(size_t key, Component& component);

    // Frame hooks, run by the frame loop.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    size_t ObjectCount() const { return objects.size(); }
    const std::vector<std::shared_ptr<GameObject>>& Objects() const { return objects; }

private:
    friend class GameObject;
    friend class Component;
    // Components of one per-frame hook (or waiting for their Start) that are active and enabled, in
    // creation order. A walk over a list goes on past components enlisted behind it while it runs, as it
    // would over a list of every component, and stops before those created during the walk.
    struct HookList {
        struct Entry {
            uint64_t order = 0;             // the component's creation order
            Component* component = nullptr; // null where one left the list
        };
        std::vector<Entry> entries; // by order
        size_t cursor = 0;          // the entry being walked
        bool walking = false;

        void Enlist(Component* component);
        // Leaves a hole; true when the component was listed.
        bool Delist(const Component* component);
        void Clear() { entries.clear(); }
        // Takes the holes out; not during a walk.
        void Compact();
    };

    void Register(Component* component);
    // The component became active and enabled, or stopped being so: it joins or leaves the hook lists.
    void Enlist(Component* component);
    void Delist(const Component* component);
    void RunPendingStarts();
    // Calls the per-frame hook on the live components of its list; drops those whose hook does nothing.
    template <typename Call> void RunHook(HookList& list, uint8_t hook, Call call);
    // Walks a list as RunHook does: `visit` returns true to drop the component it was given.
    template <typename Visit> void Walk(HookList& list, Visit visit);
    void MarkDestroyed(GameObject& object);
    // Takes the component out of every list (its places become null until the next flush).
    void Unlist(Component* component);
    // Takes the root out of its parent and runs its subtree's OnDestroy hooks, marking its components
    // destroyed (they stay listed until the flush takes them out); appends the subtree to `going`.
    void RunDestroyHooks(GameObject& root, std::vector<GameObject*>& going);
    // Frees the objects of subtrees whose hooks have run, cutting every link across their edge.
    void Remove(const std::vector<GameObject*>& subtree);
    void MarkComponentDestroyed(Component& component);

    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<Component*> components; // creation order; null where one was removed
    HookList unstarted;                 // live components whose Start has not run yet
    // Live components, each list without those found to keep the default (empty) hook.
    HookList fixedUpdaters;
    HookList updaters;
    HookList lateUpdaters;
    // Every hook list, for what is done to each of them alike.
    std::array<HookList*, 4> HookLists() { return {&unstarted, &fixedUpdaters, &updaters, &lateUpdaters}; }
    uint64_t nextOrder = 0; // creation order of the next component
    std::vector<Component*> pendingComponentDestroys;
    // The flush's working lists, kept for their capacity.
    std::vector<Component*> flushComponents;
    std::vector<std::shared_ptr<GameObject>> flushRoots;
    std::vector<GameObject*> flushGoing;
    bool flushing = false;
    std::vector<Component*> singles; // by key; null where none is registered
    bool hasPendingDestroys = false;
    bool hasHoles = false;
};

} // namespace engine
