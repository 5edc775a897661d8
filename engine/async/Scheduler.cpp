#include "engine/async/Scheduler.h"

#include "engine/async/FramePool.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Scheduler* current = nullptr;
constexpr size_t kRoutineRoom = 64; // routines running at once before the list grows
} // namespace

Scheduler::Scheduler(const Time& time) : clock(time) {
    routines.reserve(kRoutineRoom); // so that the first routines of a play grow no list
}

Scheduler::~Scheduler() {
    for (auto& state : routines) {
        state->finished = true;
        state->root = Routine();
    }
    // The waits go first, while every frame and object their conditions may refer to is still there.
    tasks.clear();
    resumingTasks.clear();
    // Then every frame no handle owns, whatever it waits on or awaits. Freeing one lets go of the tasks it
    // owns, which may then go too: look again until none is left.
    for (;;) {
        auto loose = std::find_if(taskFrames.begin(), taskFrames.end(),
                                  [](const detail::TaskPromiseBase* frame) { return frame->detached; });
        if (loose == taskFrames.end()) {
            break;
        }
        (*loose)->self.destroy(); // its promise leaves taskFrames
    }
    // Frames still owned never resume: their owners free them when they let go.
    for (detail::TaskPromiseBase* frame : taskFrames) {
        frame->orphaned = true;
        frame->scheduler = nullptr;
    }
    taskFrames.clear();
    if (current == this) {
        current = nullptr;
    }
}

Scheduler& Scheduler::Current() {
    assert(current && "no frame loop is running");
    return *current;
}

bool Scheduler::HasCurrent() {
    return current != nullptr;
}

void Scheduler::SetCurrent(Scheduler* scheduler) {
    current = scheduler;
}

std::shared_ptr<RoutineState> Scheduler::Start(Routine routine, Component* owner) {
    auto state = std::allocate_shared<RoutineState>(FramePoolAllocator<RoutineState>{});
    state->owner = owner;
    state->root = std::move(routine);
    if (!state->root.valid()) {
        state->finished = true;
        return state;
    }
    state->root.handle.promise().state = state.get();
    state->waiting = state->root.handle;
    Resume(*state);
    if (!state->finished) {
        routines.push_back(state);
    }
    return state;
}

void Scheduler::Resume(RoutineState& state) {
    state.running = true;
    state.waiting.resume();
    state.running = false;
    if (state.stopRequested) {
        state.finished = true;
    }
    if (state.finished) {
        state.root = Routine(); // frees the whole chain of frames
    }
}

void Scheduler::Stop(RoutineState& state) {
    if (state.finished) {
        return;
    }
    if (state.running) {
        state.stopRequested = true; // the frame is on the stack; free it once it suspends
        return;
    }
    state.finished = true;
    state.root = Routine();
}

void Scheduler::Tick() {
    // Routines started during this tick are kept apart, so that each waits at least one frame.
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines[i];
        if (!state.finished && state.wait.IsOver()) {
            Resume(state);
        }
    }
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });

    // Tasks resumed now may suspend again: their new waits go to `tasks` while we walk the old list.
    resumingTasks.clear();
    std::swap(resumingTasks, tasks);
    for (size_t i = 0; i < resumingTasks.size(); ++i) {
        if (resumingTasks[i].wait.IsOver()) {
            resumingTasks[i].handle.resume();
        } else {
            tasks.push_back(std::move(resumingTasks[i]));
        }
    }
}

namespace detail {

TaskPromiseBase::TaskPromiseBase() {
    if (Scheduler::HasCurrent()) {
        scheduler = &Scheduler::Current();
        scheduler->taskFrames.push_back(this);
    }
}

TaskPromiseBase::~TaskPromiseBase() {
    if (scheduler != nullptr) {
        std::erase(scheduler->taskFrames, this);
    }
}

void SuspendTask(std::coroutine_handle<> handle, WaitSpec spec) {
    Scheduler::Current().tasks.push_back({handle, std::move(spec)});
}

void LogTaskException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("Task failed: {}", e.what());
    } catch (...) {
        Log::Error("Task failed with an unknown exception");
    }
}

} // namespace detail

namespace Tasks {

Task<> Delay(float seconds) {
    co_await WaitForSeconds(seconds);
}

Task<> DelayMs(int milliseconds) {
    co_await WaitForSeconds(static_cast<float>(milliseconds) / 1000.0f);
}

Task<> DelayRealtime(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
}

Task<> DelayFrames(int frames) {
    co_await WaitFrames(frames);
}

Task<> WaitUntil(std::function<bool()> condition) {
    co_await engine::WaitUntil(std::move(condition));
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    for (Task<>& task : tasks) {
        co_await task;
    }
}

} // namespace Tasks

} // namespace engine
