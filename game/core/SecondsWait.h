#pragma once

#include "engine/async/Wait.h"

// The clock a SecondsWait reads.
enum class WaitClock {
    GameTime, // scaled by the time scale
    RealTime, // unaffected by the time scale
};

// A reusable wait object for resumable routines: the end of a wait of some seconds on one clock, kept as
// the engine's wait so that it is timed exactly as engine::WaitForSeconds is.
class SecondsWait {
public:
    explicit SecondsWait(WaitClock clock) : clock(clock) {}

    // Starts a new wait of the given seconds from now.
    void Restart(float seconds);
    // Seconds on the clock at which the wait is over: the routine waits while the clock is below it.
    float waitUntil() const { return static_cast<float>(end.EndTime()); }
    // What a routine waiting on this object waits for.
    const engine::WaitSpec& spec() const { return end; }

private:
    WaitClock clock;
    engine::WaitSpec end;
};
