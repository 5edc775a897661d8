#pragma once

#include "engine/scene/Component.h"

class EventBus;
namespace GameEvents {
struct OnLevelLoaded;
} // namespace GameEvents

// Stands in for the HUD's level clock in headless runs: it starts with the level's first accepted press,
// counts whole seconds down from the level's time limit, stops when the level is won and, at zero, fires
// OnTimeOver as the HUD does. It takes the drag input's timer hooks and the game manager's seconds left
// while it exists.
class AutoplayClock : public engine::Component {
public:
    // Seconds left on the clock, as the HUD shows them: the time limit until the first press.
    int SecondsLeft() const;
    // The first press of the level has started the clock.
    bool Started() const { return startedAt >= 0.0; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnLevelLoaded(const GameEvents::OnLevelLoaded& level);
    void Stop();
    static double Now();

    EventBus* _eventBus = nullptr;
    int limit = 0;           // seconds, of the level loaded last
    double startedAt = -1.0; // game time of the first press; below 0 before it
    double stoppedAt = -1.0; // game time of the win; below 0 before it
    bool timeOver = false;
};
