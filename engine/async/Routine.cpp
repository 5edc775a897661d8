/*
 * Passes control along a chain of awaited routines: a frame that ends resumes its awaiter, and one
 * without an awaiter marks the shared record finished.
 */
#include "engine/async/Routine.h"

#include "engine/platform/Log.h"

#include <exception>

namespace engine {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> handle) noexcept {
    promise_type& promise = handle.promise();
    if (promise.continuation) {
        return promise.continuation;
    }
    if (promise.state) {
        promise.state->finished = true;
    }
    return std::noop_coroutine();
}

// Nothing is rethrown, so the frame still reaches its final suspend and an awaiting routine
// continues as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine failed: {}", e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
}

void Routine::promise_type::SuspendOn(std::coroutine_handle<> handle, WaitSpec spec) {
    // An awaited routine shares its parent's record, so the scheduler resumes this innermost frame
    // directly, not the root.
    state->waiting = handle;
    state->wait = std::move(spec);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

} // namespace engine
