#pragma once

#include "game/core/SecondsWaitPool.h"

// Pooled waits for resumable routines: co_await BetterWaitForSeconds::Wait(0.5f).
class BetterWaitForSeconds {
public:
    // A wait that resumes the routine after the given seconds of game time.
    static SecondsWaitPool::PooledWait Wait(float seconds) { return GameTimePool().Wait(seconds); }

    // The class-wide pools; the real-time one is there for waits that must ignore the time scale.
    static SecondsWaitPool& GameTimePool();
    static SecondsWaitPool& RealTimePool();
};
