#pragma once

#include "engine/async/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;

// Behaviour attached to a scene object. The scene calls the hooks in the frame order:
// Awake when created (or at the first activation of an inactive object), OnEnable/OnDisable when the
// component or an ancestor changes active state, Start before the first FixedUpdate or Update,
// FixedUpdate per fixed step, Update, LateUpdate, and OnDestroy when the object goes.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return isEnabled; }
    // Enables or disables this component alone; calls OnEnable/OnDisable when that changes its state.
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs at once up to its first wait. An inactive
    // component starts nothing and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Routines of this component still running.
    size_t RunningRoutineCount() const;
    // Makes room for that many routines running at once, so that starting them grows no list (their
    // frames come from the frame pool). Until the routines are all stopped.
    void ReserveRoutines(size_t count) { routines.reserve(count); }

    // Physics contact callbacks for trigger colliders on this object.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default per-frame hooks do nothing; the scene stops calling a hook once it has reached one.
    virtual void FixedUpdate() { unusedHooks |= kFixedUpdateHook; }
    virtual void Update() { unusedHooks |= kUpdateHook; }
    virtual void LateUpdate() { unusedHooks |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    void ActivateFromHierarchy();
    void DeactivateFromHierarchy();
    void RunStart();

    enum Hook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

    GameObject* owner = nullptr;
    uint64_t order = 0;      // creation order in its scene
    uint8_t unusedHooks = 0; // per-frame hooks found not overridden
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool destroyed = false;
    bool destroyQueued = false; // waits in the scene's list of components to remove
    bool isSingle = false;      // registered as its scene's one of a kind
    std::vector<std::shared_ptr<RoutineState>> routines;
};

} // namespace engine
