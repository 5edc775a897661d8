#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "game/services/LoadingFlags.h"

// Lets the game scene start on its own, without the loading scene: registers the event bus and fires
// OnSplashScreenFinished 1 s after both remote sources are applied. Where a LoadingManager exists it
// removes itself before doing anything.
class FakeLoadingManager : public engine::Component, public LoadingFlags {
public:
    static inline FakeLoadingManager* Instance = nullptr; // set when it is created and kept

    static constexpr float kSplashDelaySeconds = 1.0f; // game time after both flags are set

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Run();

    bool removed = false; // a loading manager runs the start-up
};
