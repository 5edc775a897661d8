#pragma once

#include "engine/async/FramePool.h"
#include "engine/async/Wait.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scheduler;

namespace detail {
// Registers a suspended task frame's wait with the frame loop's scheduler.
void SuspendTask(std::coroutine_handle<> handle, WaitSpec spec);
void LogTaskException(std::exception_ptr error);
} // namespace detail

template <typename T> class Task;

namespace detail {

template <typename T> struct TaskResult {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
    T Take() { return std::move(*value); }
};
template <> struct TaskResult<void> {
    void return_void() {}
    void Take() {}
};

// What every task frame's promise has, whatever it returns. The scheduler of the frame loop knows every
// live frame, so that it can free those no handle owns when it ends.
struct TaskPromiseBase : PooledFrame {
    TaskPromiseBase();
    ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;
    Scheduler* scheduler = nullptr; // the scheduler that knows this frame; null once it has ended
    bool detached = false;          // its Task handle let go of it
    bool finished = false;
    bool orphaned = false; // its scheduler ended with the frame still owned: it never resumes again
};

} // namespace detail

// A frame-loop task: a coroutine that starts at once, waits on Delay, DelayFrames, WaitUntil or other
// tasks, and returns a value. It belongs to no component, so nothing but its own end stops it; a task
// whose handle is dropped still runs to its end.
template <typename T = void> class Task {
public:
    struct promise_type : detail::TaskResult<T>, detail::TaskPromiseBase {
        Task get_return_object() {
            auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
            self = handle;
            return Task(handle);
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                p.finished = true;
                std::coroutine_handle<> next = p.continuation ? p.continuation : std::noop_coroutine();
                if (p.detached) {
                    h.destroy();
                }
                return next;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() { detail::LogTaskException(std::current_exception()); }
        void SuspendOn(std::coroutine_handle<> handle, WaitSpec spec) {
            detail::SuspendTask(handle, std::move(spec));
        }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    ~Task() { Release(); }

    // The task has returned.
    bool IsDone() const { return !handle || handle.promise().finished; }
    // The returned value; only after IsDone().
    T Result() { return handle.promise().Take(); }

    bool await_ready() const noexcept { return IsDone(); }
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> awaiting) {
        if constexpr (std::is_base_of_v<detail::TaskPromiseBase, Promise>) {
            handle.promise().continuation = awaiting;
        } else {
            // A routine waits for the task as for any other wait, resumed by the scheduler in a later
            // frame: the task never holds the routine's frame, which stopping the routine frees.
            awaiting.promise().SuspendOn(awaiting, WaitSpec::Until([this] { return IsDone(); }));
        }
    }
    T await_resume() { return handle.promise().Take(); }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : handle(h) {}
    void Release() {
        if (!handle) {
            return;
        }
        if (handle.promise().finished || handle.promise().orphaned) {
            handle.destroy();
        } else {
            handle.promise().detached = true;
        }
        handle = nullptr;
    }
    std::coroutine_handle<promise_type> handle;
};

// One-line tasks over the waits of Wait.h, for where a task is wanted as a value. Awaited in a task they end
// in the frame the wait does; a routine that awaits a task resumes a frame later, so routines await the
// waits themselves.
namespace Tasks {

// Resumes after seconds of game time.
Task<> Delay(float seconds);
// Resumes after milliseconds of game time.
Task<> DelayMs(int milliseconds);
// Resumes after seconds of real time, unaffected by the time scale.
Task<> DelayRealtime(float seconds);
// Resumes n frames later.
Task<> DelayFrames(int frames);
// Resumes in the first later frame in which the condition holds.
Task<> WaitUntil(std::function<bool()> condition);
// Resumes once every task has returned.
Task<> WhenAll(std::vector<Task<>> tasks);

} // namespace Tasks

} // namespace engine
