#include "game/core/Run.h"

#include "game/core/BetterWaitForSeconds.h"
#include "game/core/RoutineHost.h"

namespace {

engine::Routine CallAfter(std::shared_ptr<Run> run, float delay, std::function<void()> action) {
    co_await BetterWaitForSeconds::Wait(delay);
    if (!run->abort && action) {
        action();
    }
    run->isDone = true;
}

} // namespace

std::shared_ptr<Run> Run::After(float aDelay, std::function<void()> action) {
    auto run = std::make_shared<Run>();
    run->action = RoutineHost::Instance().StartRoutine(CallAfter(run, aDelay, std::move(action)));
    return run;
}
