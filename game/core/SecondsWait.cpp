#include "game/core/SecondsWait.h"

#include "engine/async/Scheduler.h"
#include "engine/time/Time.h"

void SecondsWait::Restart(float seconds) {
    waitUntil = Now() + seconds;
    takenAtFrame = engine::Scheduler::Current().time().frameCount();
}

bool SecondsWait::KeepWaiting() {
    // A wait taken during this frame's Update is asked in this same frame's routine step.
    if (engine::Scheduler::Current().time().frameCount() == takenAtFrame) {
        return true;
    }
    return Now() < waitUntil;
}

float SecondsWait::Now() const {
    const engine::Time& time = engine::Scheduler::Current().time();
    return clock == WaitClock::GameTime ? time.time() : time.unscaledTime();
}
