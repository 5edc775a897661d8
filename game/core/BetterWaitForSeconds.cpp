#include "game/core/BetterWaitForSeconds.h"

// Never destroyed: routines dropped at exit still hand their waits back.

SecondsWaitPool& BetterWaitForSeconds::GameTimePool() {
    static SecondsWaitPool* pool = new SecondsWaitPool(WaitClock::GameTime);
    return *pool;
}

SecondsWaitPool& BetterWaitForSeconds::RealTimePool() {
    static SecondsWaitPool* pool = new SecondsWaitPool(WaitClock::RealTime);
    return *pool;
}
