#pragma once

#include "engine/async/Wait.h"
#include "game/core/SecondsWait.h"

#include <coroutine>
#include <memory>
#include <vector>

// Reusable SecondsWait objects on one clock, so that frequent waits allocate nothing once warmed up.
class SecondsWaitPool {
public:
    // A wait lent from the pool: co_await it inside a routine. It goes back to the pool when the routine
    // resumes or, if the routine is stopped while waiting, when the routine is dropped.
    class PooledWait {
    public:
        PooledWait(SecondsWaitPool& pool, std::unique_ptr<SecondsWait> wait)
            : pool(&pool), wait(std::move(wait)) {}
        PooledWait(PooledWait&&) noexcept = default;
        PooledWait& operator=(PooledWait&&) = delete;
        ~PooledWait();

        // The lent wait object.
        const SecondsWait& object() const { return *wait; }

        bool await_ready() const noexcept { return false; }
        template <typename Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
            handle.promise().SuspendOn(handle, wait->spec());
        }
        void await_resume() const noexcept {}

    private:
        SecondsWaitPool* pool;
        std::unique_ptr<SecondsWait> wait;
    };

    // An empty pool with room for 4 objects.
    explicit SecondsWaitPool(WaitClock clock);

    // Lends a wait that is over after the given seconds on the pool's clock; creates one when none is free.
    PooledWait Wait(float seconds);
    // Objects in the pool, ready to be lent.
    size_t FreeCount() const { return free.size(); }

private:
    void GiveBack(std::unique_ptr<SecondsWait> wait);

    WaitClock clock;
    std::vector<std::unique_ptr<SecondsWait>> free;
};
