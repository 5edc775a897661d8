#pragma once

#include "engine/async/Routine.h"
#include "engine/core/InlineFunction.h"

#include <memory>

// One delayed call, scheduled with Run::After.
class Run {
public:
    // Calls action once after aDelay seconds of game time, in a later frame even for a delay of 0.
    // The routine runs on RoutineHost::Instance(). The record and the routine come from the frame pool
    // and an action of a few captures is kept inside the routine, so a call does not allocate.
    static std::shared_ptr<Run> After(float aDelay, engine::InlineFunction<void()> action);

    bool isDone = false;          // the delay is over (and the call made, unless aborted)
    bool abort = false;           // set before the delay ends to cancel the call
    engine::RoutineHandle action; // the routine that waits and calls
};
