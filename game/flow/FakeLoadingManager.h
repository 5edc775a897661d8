#pragma once

#include "engine/async/Routine.h"
#include "game/core/SceneSingleton.h"
#include "game/services/LoadingFlags.h"

// Lets the game scene start on its own, without the loading scene: registers the event bus and fires
// OnSplashScreenFinished 1 s after both remote sources are applied. Where a LoadingManager exists it
// removes itself before doing anything.
class FakeLoadingManager : public SceneSingleton<FakeLoadingManager>, public LoadingFlags {
public:
    static constexpr float kSplashDelaySeconds = 1.0f; // game time after both flags are set

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Run();

    bool removed = false; // a loading manager runs the start-up
};
