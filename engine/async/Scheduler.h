#pragma once

#include "engine/async/Routine.h"
#include "engine/async/Task.h"

#include <memory>
#include <vector>

namespace engine {

class Time;

// Resumes routines and frame-loop tasks whose waits are over, once per frame after Update.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine up to its first wait and keeps it if it is not finished.
    std::shared_ptr<RoutineState> Start(Routine routine, Component* owner);
    // Ends a routine; a routine that stops itself ends when it next suspends.
    static void Stop(RoutineState& state);
    // Resumes everything whose wait is over.
    void Tick();

    const Time& time() const { return clock; }
    size_t RoutineCount() const { return routines.size(); }
    size_t TaskCount() const { return tasks.size(); }

    // The scheduler of the running frame loop.
    static Scheduler& Current();
    static bool HasCurrent();
    static void SetCurrent(Scheduler* scheduler);

private:
    friend void detail::SuspendTask(std::coroutine_handle<>, WaitSpec);
    friend struct detail::TaskPromiseBase;
    struct TaskWait {
        std::coroutine_handle<> handle;
        WaitSpec wait;
    };
    static void Resume(RoutineState& state);

    const Time& clock;
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<TaskWait> tasks;
    std::vector<TaskWait> resumingTasks;
    std::vector<detail::TaskPromiseBase*> taskFrames; // every live task frame started under this scheduler
};

} // namespace engine
