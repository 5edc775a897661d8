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
    if (walkingSystems > 0) {
        std::replace(systems.begin(), systems.end(), &system, static_cast<FrameSystem*>(nullptr));
    } else {
        std::erase(systems, &system);
    }
}

void Runtime::Step(float realSeconds) {
    clock.BeginFrame(realSeconds);
    inputState.BeginFrame();
    if (inputSource) {
        inputSource->Poll(inputState);
    }
    if (paused()) {
        clock.HoldGameTime();
        ForEachSystem([](FrameSystem& system) { system.Render(); });
        return;
    }
    mainThread.Drain();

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
    // A system may add or remove systems as it runs (the physics world joins at the first collider): one
    // that went leaves a hole, skipped, until the walk ends; those that came run from the next phase on.
    ++walkingSystems;
    const size_t count = systems.size();
    for (size_t i = 0; i < count; ++i) {
        if (FrameSystem* system = systems[i]) {
            call(*system);
        }
    }
    if (--walkingSystems == 0) {
        std::erase(systems, nullptr);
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
        if (clock.timeScale() <= 0.0f || paused()) {
            break; // game time does not move; nothing to wait for
        }
    }
}

} // namespace engine
