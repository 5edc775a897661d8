#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
constexpr size_t kFlushRoom = 64; // objects and components a flush may take before its lists grow
} // namespace

// The flush's lists start with room, so that the first objects destroyed during play grow none of them.
Scene::Scene() {
    flushComponents.reserve(kFlushRoom);
    flushRoots.reserve(kFlushRoom);
    flushGoing.reserve(kFlushRoom);
}

Scene::~Scene() {
    Clear();
}

GameObject& Scene::CreateObject(const std::string& name, Transform* parent) {
    auto object = std::make_shared<GameObject>(*this, name);
    objects.push_back(object);
    if (parent) {
        object->transform().SetParent(parent, false);
    }
    return *object;
}

GameObject& Scene::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    GameObject& root = CreateObject(prefab.name);
    root.SetActive(false);
    if (prefab.build) {
        prefab.build(root);
    }
    root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    root.SetActive(true);
    return root;
}

void Scene::Register(Component* component) {
    component->order = nextOrder++;
    components.push_back(component);
}

void Scene::Enlist(Component* component) {
    if (!component->started) {
        unstarted.Enlist(component);
    }
    const uint8_t unused = component->unusedHooks;
    if (!(unused & Component::kFixedUpdateHook)) {
        fixedUpdaters.Enlist(component);
    }
    if (!(unused & Component::kUpdateHook)) {
        updaters.Enlist(component);
    }
    if (!(unused & Component::kLateUpdateHook)) {
        lateUpdaters.Enlist(component);
    }
}

void Scene::Delist(const Component* component) {
    for (HookList* list : HookLists()) {
        hasHoles = list->Delist(component) || hasHoles;
    }
}

namespace {

template <typename Entries> auto PlaceOf(Entries& entries, uint64_t order) {
    return std::lower_bound(entries.begin(), entries.end(), order,
                            [](const auto& entry, uint64_t value) { return entry.order < value; });
}

} // namespace

void Scene::HookList::Enlist(Component* component) {
    const auto place = PlaceOf(entries, component->order);
    if (place != entries.end() && place->order == component->order) {
        place->component = component; // back into the hole it left
        return;
    }
    const size_t index = static_cast<size_t>(place - entries.begin());
    entries.insert(place, Entry{component->order, component});
    if (walking && index <= cursor) {
        ++cursor; // the component being walked moved up by one
    }
}

bool Scene::HookList::Delist(const Component* component) {
    const auto place = PlaceOf(entries, component->order);
    if (place == entries.end() || place->component != component) {
        return false;
    }
    place->component = nullptr;
    return true;
}

void Scene::HookList::Compact() {
    std::erase_if(entries, [](const Entry& entry) { return entry.component == nullptr; });
}

bool Scene::RegisterSingle(size_t key, Component& component) {
    if (key >= singles.size()) {
        singles.resize(key + 1, nullptr);
    }
    const Component* holder = singles[key];
    if (holder != nullptr && holder != &component && !holder->destroyQueued &&
        !holder->owner->destroyPending) {
        return false;
    }
    singles[key] = &component;
    component.isSingle = true;
    return true;
}

void Scene::MarkComponentDestroyed(Component& component) {
    component.destroyed = true;
    component.owner->ComponentsChanged();
    if (component.isSingle) {
        std::replace(singles.begin(), singles.end(), &component, static_cast<Component*>(nullptr));
        component.isSingle = false;
    }
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& object : objects) {
        if (object->name == name && !object->destroyPending) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyPending) {
        return;
    }
    MarkDestroyed(object);
    hasPendingDestroys = true;
}

void Scene::MarkDestroyed(GameObject& object) {
    object.destroyPending = true;
    for (Transform* child : object.transform().Children()) {
        MarkDestroyed(child->gameObject());
    }
}

void Scene::Destroy(Component& component) {
    if (!component.destroyed && !component.destroyQueued) {
        component.destroyQueued = true;
        pendingComponentDestroys.push_back(&component);
        hasPendingDestroys = true;
    }
}

void Scene::FlushDestroyed() {
    assert(!flushing && "a destroy hook flushed the scene again");
    flushing = true;
    while (hasPendingDestroys) {
        hasPendingDestroys = false;
        // Swapped with a kept list, so that both keep their buffers from flush to flush.
        std::vector<Component*>& componentsToGo = flushComponents;
        componentsToGo.clear();
        componentsToGo.swap(pendingComponentDestroys);
        for (Component* component : componentsToGo) {
            GameObject& owner = component->gameObject();
            component->DeactivateFromHierarchy();
            if (component->awoken) {
                component->OnDestroy();
            }
            MarkComponentDestroyed(*component);
            Unlist(component);
            hasHoles = true;
            std::erase_if(owner.components, [&](const auto& owned) { return owned.get() == component; });
        }
        // Roots of destroyed subtrees go first; Remove takes their children with them.
        std::vector<std::shared_ptr<GameObject>>& roots = flushRoots;
        roots.clear();
        for (const auto& object : objects) {
            const Transform* parent = object->transform().parent();
            if (object->destroyPending && (!parent || !parent->gameObject().destroyPending)) {
                roots.push_back(object);
            }
        }
        // Every hook runs before any object goes, so that an OnDestroy may still reach what it points to
        // in another subtree going in the same flush (a whole scene, when it is cleared).
        std::vector<GameObject*>& going = flushGoing;
        going.clear();
        for (const auto& root : roots) {
            RunDestroyHooks(*root, going);
        }
        // The hooks' components leave the lists in one pass, before they are freed.
        std::replace_if(
            components.begin(), components.end(),
            [](const Component* listed) { return listed && listed->destroyed; }, nullptr);
        for (HookList* list : HookLists()) {
            for (HookList::Entry& entry : list->entries) {
                if (entry.component && entry.component->destroyed) {
                    entry.component = nullptr;
                }
            }
        }
        Remove(going);
        roots.clear(); // the last owners of the roots: they are freed here
        going.clear();
        // An OnDisable may have moved a marked object out of its subtree before that went: it goes alone.
        hasPendingDestroys = hasPendingDestroys || std::any_of(objects.begin(), objects.end(),
                                                               [](const std::shared_ptr<GameObject>& object) {
                                                                   return object->destroyPending;
                                                               });
    }
    flushing = false;
    if (hasHoles) {
        std::erase(components, nullptr);
        for (HookList* list : HookLists()) {
            list->Compact();
        }
        hasHoles = false;
    }
}

void Scene::RunDestroyHooks(GameObject& root, std::vector<GameObject*>& going) {
    // The root leaves its parent first, so that disabling it does not touch the parent's children list.
    if (root.isActiveInHierarchy) {
        root.DeactivateSubtree();
    }
    // Leaving an inactive parent must not wake the subtree on its way out: no activation hooks here.
    root.transform().MoveUnder(nullptr, true);
    const size_t first = going.size();
    going.push_back(&root);
    for (size_t i = first; i < going.size(); ++i) {
        for (Transform* child : going[i]->transform().Children()) {
            going.push_back(&child->gameObject());
        }
    }
    const size_t end = going.size();
    for (size_t at = first; at < end; ++at) {
        GameObject* object = going[at];
        // By index: an OnDestroy may add a component to its object, which then goes with it.
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component* component = object->components[i].get();
            if (component->awoken && !component->destroyed) {
                component->OnDestroy();
            }
            MarkComponentDestroyed(*component);
            if (component->destroyQueued) {
                std::erase(pendingComponentDestroys, component); // it is freed with its object
            }
        }
        hasHoles = true;
    }
}

void Scene::Remove(const std::vector<GameObject*>& subtree) {
    // The hooks may have moved objects in or out of the subtree: cut every link across its edge, so
    // that an object moved out leaves its new parent, and one moved in stays behind at the root.
    for (GameObject* object : subtree) {
        object->leaving = true;
    }
    auto inSubtree = [](const Transform* transform) { return transform->owner->leaving; };
    for (GameObject* object : subtree) {
        Transform& transform = object->transform();
        if (transform.parentTransform && !inSubtree(transform.parentTransform)) {
            std::erase(transform.parentTransform->children, &transform);
            transform.parentTransform = nullptr;
            transform.PoseChanged();
        }
        for (Transform* child : transform.children) {
            if (!inSubtree(child)) {
                child->parentTransform = nullptr;
                child->PoseChanged();
            }
        }
    }
    for (GameObject* object : subtree) {
        object->components.clear();
        object->transform().children.clear();
    }
    std::erase_if(objects, [](const std::shared_ptr<GameObject>& object) { return object->leaving; });
}

void Scene::Clear() {
    for (const auto& object : objects) {
        object->destroyPending = true;
    }
    hasPendingDestroys = !objects.empty();
    FlushDestroyed();
    objects.clear();
    components.clear();
    for (HookList* list : HookLists()) {
        list->Clear();
    }
    singles.clear();
}

void Scene::Unlist(Component* component) {
    std::replace(components.begin(), components.end(), component, static_cast<Component*>(nullptr));
    Delist(component);
}

template <typename Visit> void Scene::Walk(HookList& list, Visit visit) {
    // Components created during the walk wait for the next frame.
    const uint64_t createdBefore = nextOrder;
    list.walking = true;
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        const HookList::Entry entry = list.entries[list.cursor];
        if (entry.order >= createdBefore) {
            break;
        }
        Component* component = entry.component;
        if (component && !component->destroyed && component->isActiveAndEnabled() && visit(*component)) {
            list.entries[list.cursor].component = nullptr; // the cursor followed it if the list moved
            hasHoles = true;
        }
    }
    list.walking = false;
}

template <typename Call> void Scene::RunHook(HookList& list, uint8_t hook, Call call) {
    Walk(list, [&](Component& component) { return call(component) && (component.unusedHooks & hook); });
}

void Scene::RunPendingStarts() {
    if (unstarted.entries.empty()) {
        return;
    }
    Walk(unstarted, [](Component& component) {
        component.RunStart();
        return true;
    });
    unstarted.Compact();
}

// A component woken or created after this frame's pass over the unstarted ones (by another one's Start or
// frame hook) has not started yet: its frame hooks wait for its Start in the next frame.
void Scene::RunFixedUpdate() {
    RunPendingStarts();
    RunHook(fixedUpdaters, Component::kFixedUpdateHook, [](Component& component) {
        if (!component.started) {
            return false;
        }
        component.FixedUpdate();
        return true;
    });
}

void Scene::RunUpdate() {
    RunPendingStarts();
    RunHook(updaters, Component::kUpdateHook, [](Component& component) {
        if (!component.started) {
            return false;
        }
        component.Update();
        return true;
    });
}

void Scene::RunLateUpdate() {
    RunHook(lateUpdaters, Component::kLateUpdateHook, [](Component& component) {
        if (!component.started) {
            return false;
        }
        component.LateUpdate();
        return true;
    });
}

} // namespace engine
