#pragma once

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Scheduler.h"
#include "engine/core/FrameSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// The frame loop and everything it owns: clocks, scheduler, input, scene and the engine systems.
// One frame: input, fixed steps, Update, routines and tasks, animation, LateUpdate, destroys, drawing.
// While the input has no focus (the window is in the background or minimised) the game is paused: a
// frame polls the input and draws, and nothing else moves, game time included.
class Runtime {
public:
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f; // seconds per headless frame

    explicit Runtime(uint32_t seed = 0);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs one frame that took realSeconds of real time.
    void Step(float realSeconds = kHeadlessFrameTime);
    // Runs frames of the fixed headless frame time.
    void StepFrames(int frames);
    // Runs headless frames until at least the given seconds of game time have passed.
    void StepSeconds(float gameSeconds);

    // Systems are called in the order they were added; the runtime does not own them.
    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    // Runs the callback once when the runtime ends, after its scene is cleared (engine singletons reset
    // here).
    void AtShutdown(std::function<void()> callback) { shutdownCallbacks.push_back(std::move(callback)); }
    // Where the frame's input comes from (null: no input).
    void SetInputSource(InputSource* source) { inputSource = source; }

    Time& time() { return clock; }
    Scheduler& scheduler() { return routines; }
    // The game is paused: the window lost the focus.
    bool paused() const { return !inputState.HasFocus(); }
    Input& input() { return inputState; }
    Scene& scene() { return sceneObjects; }
    MainThreadDispatcher& dispatcher() { return mainThread; }

    // The runtime whose frame loop is running; there is one at a time.
    static Runtime& Current();
    static bool HasCurrent();

private:
    template <typename Call> void ForEachSystem(Call call);

    Time clock;
    Scheduler routines;
    Input inputState;
    MainThreadDispatcher mainThread;
    std::vector<FrameSystem*> systems; // null where one left during a walk
    int walkingSystems = 0;            // walks of `systems` under way
    std::vector<std::function<void()>> shutdownCallbacks;
    InputSource* inputSource = nullptr;
    Scene sceneObjects; // last, so components go before the scheduler they may still talk to
};

} // namespace engine
