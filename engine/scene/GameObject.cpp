#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

#include <deque>
#include <vector>

namespace engine {

namespace {
uint64_t componentChanges = 0; // one count for every object
} // namespace

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), owningScene(&scene), ownTransform(*this) {
    ComponentsChanged();
}

void GameObject::ComponentsChanged() {
    componentsChange = ++componentChanges;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) {
        return;
    }
    const bool wasActive = isActiveInHierarchy;
    isActiveSelf = value;
    HierarchyActivationChanged(wasActive);
}

void GameObject::HierarchyActivationChanged(bool wasActive) {
    RefreshHierarchyFlag();
    if (wasActive == isActiveInHierarchy) {
        return;
    }
    if (isActiveInHierarchy) {
        ActivateSubtree();
    } else {
        DeactivateSubtree();
    }
}

void GameObject::RefreshHierarchyFlag() {
    const Transform* parent = ownTransform.parent();
    isActiveInHierarchy = isActiveSelf && (!parent || parent->gameObject().isActiveInHierarchy);
}

namespace {

// A copy of a child list for walking it while hooks reparent children: one buffer per level of the
// walk, kept for its capacity, so that switching a subtree on or off does not allocate.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Transform*>& children) : list(Level(depth++)) {
        list.assign(children.begin(), children.end());
    }
    ~ChildSnapshot() { --depth; }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

private:
    static std::vector<Transform*>& Level(size_t level) {
        thread_local std::deque<std::vector<Transform*>> levels; // a deque keeps the levels in place
        if (levels.size() <= level) {
            levels.resize(level + 1);
        }
        return levels[level];
    }

    static thread_local size_t depth;
    std::vector<Transform*>& list;
};

thread_local size_t ChildSnapshot::depth = 0;

} // namespace

void GameObject::ActivateSubtree() {
    // Children whose own flag is off stay inactive and keep their components asleep.
    for (size_t i = 0; i < components.size(); ++i) {
        components[i]->ActivateFromHierarchy();
        if (!isActiveInHierarchy) {
            return; // a hook deactivated this object again
        }
    }
    for (Transform* child : ChildSnapshot(ownTransform.Children())) {
        GameObject& object = child->gameObject();
        object.RefreshHierarchyFlag();
        if (object.isActiveInHierarchy) {
            object.ActivateSubtree();
        }
    }
}

void GameObject::DeactivateSubtree() {
    for (size_t i = 0; i < components.size(); ++i) {
        components[i]->DeactivateFromHierarchy();
    }
    for (Transform* child : ChildSnapshot(ownTransform.Children())) {
        GameObject& object = child->gameObject();
        const bool childWasActive = object.isActiveInHierarchy;
        object.RefreshHierarchyFlag();
        if (childWasActive) {
            object.DeactivateSubtree();
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    ComponentsChanged();
    owningScene->Register(raw);
    if (isActiveInHierarchy) {
        raw->ActivateFromHierarchy();
    }
}

} // namespace engine
