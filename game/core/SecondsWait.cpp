/*
 * Recomputes the wait's end on the chosen clock, replacing any earlier one.
 */
#include "game/core/SecondsWait.h"

void SecondsWait::Restart(float seconds) {
    end = clock == WaitClock::GameTime ? engine::WaitSpec::Seconds(seconds)
                                       : engine::WaitSpec::RealSeconds(seconds);
}
