#include "engine/core/Runtime.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(uint32_t seed) : routines(clock) {
    assert(!current && "only one runtime at a time");
    current = this;
    Scheduler::SetCurrent(&routines);
    Random::Global().Seed(seed);
}

Runtime::~Runtime() {
    sceneObjects.Clear();
    for (auto& callback : shutdownCallbacks) {
        callback();
    }
    current = nullptr;
}

Runtime& Runtime::Current() {
    assert(current && "no runtime");
    return *current;
}

bool Runtime::HasCurrent() {
    return current != nullptr;
}

void Runtime::AddSystem(FrameSystem& system) {
    systems.push_back(&system);
}

void Runtime::RemoveSystem(FrameSystem& system) {
    std::erase(systems, &system);
}

void Runtime::Step(float realSeconds) {
    clock.BeginFrame(realSeconds);
    mainThread.Drain();

    inputState.BeginFrame();
    if (inputSource) {
        inputSource->Poll(inputState);
    }

    while (clock.TakeFixedStep()) {
        sceneObjects.RunFixedUpdate();
        ForEachSystem([&](FrameSystem& system) { system.FixedStep(clock.fixedDeltaTime()); });
    }

    sceneObjects.RunUpdate();
    routines.Tick();
    ForEachSystem([&](FrameSystem& system) { system.Animate(clock); });
    sceneObjects.RunLateUpdate();
    sceneObjects.FlushDestroyed();
    ForEachSystem([](FrameSystem& system) { system.Render(); });
}

template <typename Call> void Runtime::ForEachSystem(Call call) {
    // A system may add or remove systems as it runs (the physics world joins at the first collider):
    // walk a copy, skipping those that went meanwhile; those that came run from the next phase on.
    const std::vector<FrameSystem*> walking = systems;
    for (FrameSystem* system : walking) {
        if (std::find(systems.begin(), systems.end(), system) != systems.end()) {
            call(*system);
        }
    }
}

void Runtime::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

void Runtime::StepSeconds(float gameSeconds) {
    const double until = clock.timeAsDouble() + gameSeconds - 1e-6;
    while (clock.timeAsDouble() < until) {
        Step();
        if (clock.timeScale() <= 0.0f) {
            break; // game time does not move; nothing to wait for
        }
    }
}

} // namespace engine
