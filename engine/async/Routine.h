#pragma once

#include "engine/async/FramePool.h"
#include "engine/async/Wait.h"

#include <coroutine>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

// A resumable routine: a coroutine that waits on WaitForSeconds, NextFrame, WaitUntil, custom waits
// or another Routine (which then runs inside it). Started by Component::StartRoutine, which owns it.
class Routine {
public:
    struct promise_type : PooledFrame {
        RoutineState* state = nullptr;        // root record of the chain this frame runs in
        std::coroutine_handle<> continuation; // the routine that awaits this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> handle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        void SuspendOn(std::coroutine_handle<> handle, WaitSpec spec);
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it inside the awaiting one; the awaiting one resumes when it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    template <typename Promise> std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) {
        handle.promise().state = parent.promise().state;
        handle.promise().continuation = parent;
        return handle;
    }
    void await_resume() const noexcept {}

private:
    friend class Scheduler;
    std::coroutine_handle<promise_type> handle;
};

// The record of one started routine: its coroutine chain and what its innermost frame waits for.
struct RoutineState {
    Routine root;
    Component* owner = nullptr;
    std::coroutine_handle<> waiting; // innermost suspended frame
    WaitSpec wait;
    bool finished = false; // ran to its end or was stopped
    bool running = false;  // inside a resume right now
    bool stopRequested = false;
};

// Refers to a started routine without owning it; safe to keep after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(const std::shared_ptr<RoutineState>& s) : state(s) {}
    // True while the routine has not ended or been stopped.
    bool IsRunning() const {
        auto s = state.lock();
        return s && !s->finished;
    }

private:
    friend class Component;
    std::weak_ptr<RoutineState> state;
};

} // namespace engine
