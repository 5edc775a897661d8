/*
 * Works out a level's countdown from two game-time stamps instead of a running counter. Loading a
 * level clears both, the input manager's hook sets the start, and completing the level freezes the
 * reading. Update watches for zero and fires OnTimeOver.
 */
#include "content/AutoplayClock.h"

#include "engine/core/Runtime.h"
#include "game/buses/InputManager.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <cmath>

int AutoplayClock::SecondsLeft() const {
    if (!Started()) {
        return limit;
    }
    // With a limit of 60, a start at 10.0 and now 12.7, floor(2.7) is 2, leaving 58.
    const double end = stoppedAt >= 0.0 ? stoppedAt : Now();
    return std::max(0, limit - static_cast<int>(std::floor(end - startedAt)));
}

void AutoplayClock::Awake() {
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &AutoplayClock::OnLevelLoaded);
    _eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &AutoplayClock::Stop);
    InputManager::StartTimer = [this] { startedAt = Now(); };
    // Unlike Stop, this returns the clock to its unstarted state, so SecondsLeft gives the full
    // limit again.
    InputManager::StopTimer = [this] { startedAt = -1.0; };
    GameManager::SecondsLeft = [this] { return SecondsLeft(); };
}

void AutoplayClock::OnDestroy() {
    _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &AutoplayClock::OnLevelLoaded);
    _eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &AutoplayClock::Stop);
    // The hooks capture this and would dangle if they outlived the component.
    InputManager::StartTimer = nullptr;
    InputManager::StopTimer = nullptr;
    GameManager::SecondsLeft = nullptr;
}

void AutoplayClock::Update() {
    if (Started() && stoppedAt < 0.0 && !timeOver && SecondsLeft() == 0) {
        // Seconds stay at zero in later frames; this flag keeps the event to one per level load.
        timeOver = true;
        _eventBus->Fire(GameEvents::OnTimeOver{});
    }
}

void AutoplayClock::OnLevelLoaded(const GameEvents::OnLevelLoaded& level) {
    limit = level.time;
    startedAt = stoppedAt = -1.0;
    timeOver = false;
}

void AutoplayClock::Stop() {
    stoppedAt = Now();
}

double AutoplayClock::Now() {
    return engine::Runtime::Current().time().time();
}
