#pragma once

#include "engine/async/Routine.h"
#include "game/core/SceneSingleton.h"
#include "game/services/LoadingFlags.h"

#include <functional>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

// The loading scene's manager: registers the event bus, shows the loading screen with its progress bar
// while the game scene is loaded and the two remote sources are applied, then fills the bar, fires
// OnSplashScreenFinished once and hides the screen half a second later (real time). The remote sources
// always finish, with fresh, cached or bundled values, so start-up always ends.
class LoadingManager : public SceneSingleton<LoadingManager>, public LoadingFlags {
public:
    static constexpr float kFirstStop = 42.0f; // percent the bar runs to while loading
    static constexpr float kFirstStopSeconds = 1.0f;
    static constexpr float kFillSeconds = 0.5f;      // from the first stop to 100 %
    static constexpr float kHideDelaySeconds = 0.5f; // real seconds after the splash screen finished
    static constexpr float kHeaderPulseScale = 1.1f;
    static constexpr float kHeaderPulseSeconds = 2.0f;

    // --- scene settings ---
    engine::GameObject* loadingScreen = nullptr;
    engine::Image* loadingBar = nullptr;     // filled from 0 to 1
    engine::Text* loadingBarText = nullptr;  // "%42"
    engine::Transform* headerText = nullptr; // pulses while loading
    // Builds the game scene into the running scene; called in the second frame (unset: nothing to load).
    std::function<void()> LoadGameScene;

    bool isSceneLoaded = false;    // the game scene has been built
    float loadingBarCount = 0.0f;  // the progress shown, 0 to 100
    bool loadingBarReady = false;  // the bar has reached its first stop
    bool isSplashFinished = false; // OnSplashScreenFinished has been fired

    // Does nothing; the managers of the game scene start from OnSplashScreenFinished.
    void InitiliazeManagers() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    engine::Routine Splash();
    // The bar and its label show loadingBarCount.
    void ShowProgress();
    void FinishSplash();
};
