#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), owningScene(&scene), ownTransform(*this) {}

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

void GameObject::ActivateSubtree() {
    // Children whose own flag is off stay inactive and keep their components asleep.
    for (size_t i = 0; i < components.size(); ++i) {
        components[i]->ActivateFromHierarchy();
        if (!isActiveInHierarchy) {
            return; // a hook deactivated this object again
        }
    }
    const auto children = ownTransform.Children();
    for (Transform* child : children) {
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
    const auto children = ownTransform.Children();
    for (Transform* child : children) {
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
    owningScene->Register(raw);
    if (isActiveInHierarchy) {
        raw->ActivateFromHierarchy();
    }
}

} // namespace engine
