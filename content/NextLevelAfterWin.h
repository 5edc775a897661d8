#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

class EventBus;

// Moves the game on to the next level a few seconds after a win, once the buses have driven off. It
// stands in for the level-completed screen's continue button, which the game does not have yet; a level
// loaded meanwhile (a debug key) cancels it.
class NextLevelAfterWin : public engine::Component {
public:
    static constexpr float kPauseSeconds = 4.0f; // game time from the win to the next level

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelCompleted();
    void OnLevelLoaded();
    engine::Routine Advance();

    EventBus* eventBus = nullptr;
};
