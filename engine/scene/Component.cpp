/*
 * Drives a component between asleep, enabled and disabled, and owns the routines it started.
 * SetEnabled and the activation calls from its GameObject share one transition guarded by
 * enabledCalled, so OnEnable and OnDisable alternate. The component joins the scene's hook lists
 * before OnEnable; it leaves them and loses its routines before OnDisable.
 */
#include "engine/scene/Component.h"

#include "engine/async/Scheduler.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Component::~Component() {
    StopAllRoutines();
}

Transform& Component::transform() const {
    return owner->transform();
}

Scene& Component::scene() const {
    return owner->scene();
}

bool Component::isActiveAndEnabled() const {
    return isEnabled && !destroyed && owner->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) {
        return;
    }
    isEnabled = value;
    // Only the flag changes here; ActivateFromHierarchy reads it once the object becomes active.
    if (!owner->activeInHierarchy() || !awoken) {
        return;
    }
    if (value) {
        enabledCalled = true;
        scene().Enlist(this);
        OnEnable();
    } else if (enabledCalled) {
        enabledCalled = false;
        scene().Delist(this);
        StopAllRoutines();
        OnDisable();
    }
}

void Component::ActivateFromHierarchy() {
    if (destroyed) {
        return;
    }
    if (!awoken) {
        // Set before the hook, so a reactivation from inside Awake can't run it twice.
        awoken = true;
        Awake();
    }
    // Tested after Awake, which may have disabled the component, deactivated its object or already
    // enabled it through SetEnabled.
    if (isEnabled && !enabledCalled && owner->activeInHierarchy()) {
        enabledCalled = true;
        scene().Enlist(this);
        OnEnable();
    }
}

void Component::DeactivateFromHierarchy() {
    // isEnabled stays as it was, so reactivating the object enables the component again.
    if (enabledCalled) {
        enabledCalled = false;
        scene().Delist(this);
        StopAllRoutines();
        OnDisable();
    }
}

void Component::RunStart() {
    if (!started) {
        started = true;
        Start();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Routine couldn't be started because '{}' is inactive", owner->name);
        return {};
    }
    // Finished routines stay listed until a start or StopAllRoutines, hence the filter in
    // RunningRoutineCount.
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
    auto state = Scheduler::Current().Start(std::move(routine), this);
    if (!state->finished) {
        routines.push_back(state);
    }
    return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.state.lock();
    // The routine is gone, or belongs to another component.
    if (!state || state->owner != this) {
        return;
    }
    Scheduler::Stop(*state);
    std::erase(routines, state);
}

void Component::StopAllRoutines() {
    // Stopping may run destructors that start or stop other routines, so work on a detached list.
    auto stopping = std::move(routines);
    routines.clear();
    for (auto& state : stopping) {
        Scheduler::Stop(*state);
    }
    // A pooled object is disabled and enabled again and again: its next routines reuse the buffer.
    stopping.clear();
    // Routines started during the loop keep their new list; otherwise room reserved for 8 is still
    // there.
    if (routines.empty()) {
        routines.swap(stopping);
    }
}

size_t Component::RunningRoutineCount() const {
    return std::count_if(routines.begin(), routines.end(),
                         [](const std::shared_ptr<RoutineState>& state) { return !state->finished; });
}

} // namespace engine
