/*
 * Starts a routine that waits, then makes the call; the routine's own shared pointer keeps the
 * record alive if the caller drops it.
 */
#include "game/core/Run.h"

#include "game/core/BetterWaitForSeconds.h"
#include "game/core/RoutineHost.h"

namespace {

engine::Routine CallAfter(std::shared_ptr<Run> run, float delay, engine::InlineFunction<void()> action) {
    co_await BetterWaitForSeconds::Wait(delay);
    // abort is read only here, once the wait is over.
    if (!run->abort && action) {
        action();
    }
    run->isDone = true;
}

} // namespace

std::shared_ptr<Run> Run::After(float aDelay, engine::InlineFunction<void()> action) {
    auto run = std::allocate_shared<Run>(engine::FramePoolAllocator<Run>{});
    run->action = RoutineHost::Instance().StartRoutine(CallAfter(run, aDelay, std::move(action)));
    return run;
}
