#pragma once

#include "engine/async/Wait.h"

// The clock a SecondsWait reads.
enum class WaitClock {
    GameTime, // scaled by the time scale
    RealTime, // unaffected by the time scale
};

// A reusable wait object for resumable routines: the routine waits while the clock is below waitUntil.
class SecondsWait final : public engine::CustomYield {
public:
    explicit SecondsWait(WaitClock clock) : clock(clock) {}

    // Starts a new wait of the given seconds from now.
    void Restart(float seconds);
    // True while the routine should keep waiting; asked once per frame by the scheduler.
    bool KeepWaiting() override;

    float waitUntil = 0.0f; // seconds on the clock at which the wait is over

private:
    float Now() const;

    WaitClock clock;
};
