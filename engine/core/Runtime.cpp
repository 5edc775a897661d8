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

bool Runtime::HasCurrent() { return current != nullptr; }

void Runtime::AddSystem(FrameSystem& system) { systems.push_back(&system); }

void Runtime::RemoveSystem(FrameSystem& system) { std::erase(systems, &system); }

void Runtime::Step(float realSeconds) {
    clock.BeginFrame(realSeconds);
    mainThread.Drain();

    inputState.BeginFrame();
    if (inputSource) {
        inputSource->Poll(inputState);
    }

    while (clock.TakeFixedStep()) {
        sceneObjects.RunFixedUpdate();
        for (FrameSystem* system : systems) {
            system->FixedStep(clock.fixedDeltaTime());
        }
    }

    sceneObjects.RunUpdate();
    routines.Tick();
    for (FrameSystem* system : systems) {
        system->Animate(clock);
    }
    sceneObjects.RunLateUpdate();
    sceneObjects.FlushDestroyed();
    for (FrameSystem* system : systems) {
        system->Render();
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
