#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Owns every scene object and runs the components' per-frame hooks in creation order.
class Scene {
public:
    Scene() = default;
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
    void Register(Component* component);
    // A component may have become active and enabled: the next pass over the unstarted ones looks again.
    void NoteEnabling() { ++enablings; }
    void RunPendingStarts();
    // Calls the per-frame hook on the live components of its list; drops those whose hook does nothing.
    template <typename Call> void RunHook(std::vector<Component*>& list, uint8_t hook, Call call);
    void MarkDestroyed(GameObject& object);
    // Takes the component out of every list (its places become null until the next flush).
    void Unlist(Component* component);
    // Takes the root out of its parent and runs its subtree's OnDestroy hooks, marking its components
    // destroyed (they stay listed until the flush takes them out); returns the subtree.
    std::vector<GameObject*> RunDestroyHooks(GameObject& root);
    // Frees the objects of subtrees whose hooks have run, cutting every link across their edge.
    void Remove(const std::vector<GameObject*>& subtree);
    void MarkComponentDestroyed(Component& component);

    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<Component*> components; // creation order; null where one was removed
    std::vector<Component*> unstarted;  // creation order; components whose Start has not run yet
    // Creation order, each without the components found to keep the default (empty) hook.
    std::vector<Component*> fixedUpdaters;
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    std::vector<Component*> pendingComponentDestroys;
    std::vector<Component*> singles; // by key; null where none is registered
    bool hasPendingDestroys = false;
    bool hasHoles = false;
    // Enablings noted so far, and their number when a pass over the unstarted components began: while
    // it stays the same, every component still waiting was found inactive and none can start yet.
    uint64_t enablings = 0;
    uint64_t enablingsAtLastStartPass = ~uint64_t{0};
};

} // namespace engine
