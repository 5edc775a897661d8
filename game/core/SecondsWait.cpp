#include "game/core/SecondsWait.h"

#include "engine/async/Scheduler.h"
#include "engine/time/Time.h"

void SecondsWait::Restart(float seconds) {
    waitUntil = Now() + seconds;
}

bool SecondsWait::KeepWaiting() {
    return Now() < waitUntil;
}

float SecondsWait::Now() const {
    const engine::Time& time = engine::Scheduler::Current().time();
    return clock == WaitClock::GameTime ? time.time() : time.unscaledTime();
}
