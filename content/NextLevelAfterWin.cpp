/*
 * Turns a win into a delayed request for the next level. The win starts a routine that waits and
 * then asks the sequencer, while a level load stops a routine still waiting.
 */
#include "content/NextLevelAfterWin.h"

#include "game/core/BetterWaitForSeconds.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelSequencer.h"

void NextLevelAfterWin::Awake() {
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &NextLevelAfterWin::OnLevelCompleted);
    eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &NextLevelAfterWin::OnLevelLoaded);
}

void NextLevelAfterWin::OnDestroy() {
    // Mirrors Awake, so that the bus keeps no handler of a destroyed component.
    eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &NextLevelAfterWin::OnLevelCompleted);
    eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &NextLevelAfterWin::OnLevelLoaded);
}

void NextLevelAfterWin::OnLevelCompleted() {
    StartRoutine(Advance());
}

void NextLevelAfterWin::OnLevelLoaded() {
    StopAllRoutines();
}

engine::Routine NextLevelAfterWin::Advance() {
    co_await BetterWaitForSeconds::Wait(kPauseSeconds);
    // Looked up only after the wait; without a sequencer the routine simply ends.
    if (LevelSequencer* levels = LevelSequencer::Instance()) {
        levels->LoadNextLevel();
    }
}
