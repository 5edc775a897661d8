#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
// Created and destroyed only through the Scene, which owns it.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }
    Scene& scene() const { return *owningScene; }

    bool activeSelf() const { return isActiveSelf; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    // Activates or deactivates this object; components below it get OnEnable/OnDisable as they change.
    void SetActive(bool value);
    bool CompareTag(const std::string& value) const { return tag == value; }
    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroyed() const { return destroyPending; }

    // Adds a component; it is awoken (and enabled) at once when the object is active in the hierarchy.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // First component of type T on this object, or null.
    template <typename T> T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // First T on this object or below it, depth first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : ownTransform.Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // First T on this object or an ancestor.
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = &ownTransform; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Changes whenever a component joins or leaves this object, and differs between objects, so that a
    // lookup kept with it stays good while it is the same.
    uint64_t componentsStamp() const { return componentsChange; }

private:
    friend class Transform;
    friend class Scene;

    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !isActiveInHierarchy) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (Transform* child : ownTransform.Children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void ComponentsChanged();
    // Recomputes the hierarchy flag of this subtree after a change above it and runs the hooks.
    void HierarchyActivationChanged(bool wasActive);
    void RefreshHierarchyFlag();
    void ActivateSubtree();
    void DeactivateSubtree();

    Scene* owningScene;
    Transform ownTransform;
    std::vector<std::unique_ptr<Component>> components;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool destroyPending = false;
    bool leaving = false; // in the objects a scene flush is freeing now
    uint64_t componentsChange = 0;
};

} // namespace engine
