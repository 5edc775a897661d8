/*
 * Runs start-up as two routines that meet only through flags. Run waits a frame, builds the game
 * scene and sets isSceneLoaded; Splash moves the bar and waits for that flag, the two remote ones
 * and its own loadingBarReady. Only then does the second tween run to 100 and end in FinishSplash,
 * which announces the end and schedules the hiding.
 */
#include "game/flow/LoadingManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Container.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"

#include <chrono>
#include <string>

namespace {
// Taken as the program's statics are set up, just before main: the start of the process, near enough.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}
} // namespace

void LoadingManager::Awake() {
    Container::InitializeOnce();
    RegisterInScene();
}

void LoadingManager::OnDestroy() {
    engine::Tweens::Kill(this); // they read and write this object's fields
}

void LoadingManager::Start() {
    StartRoutine(Run());
}

engine::Routine LoadingManager::Run() {
    StartRoutine(Splash());
    // LoadGameScene runs to its end within one call, so this frame goes to the splash routine
    // before the build holds up the thread.
    co_await engine::NextFrame();
    if (LoadGameScene) {
        LoadGameScene();
    }
    isSceneLoaded = true;
}

engine::Routine LoadingManager::Splash() {
    if (loadingScreen != nullptr) {
        loadingScreen->SetActive(true);
    }
    if (headerText != nullptr) {
        engine::Tweens::Scale(*headerText, kHeaderPulseScale, kHeaderPulseSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Draws the starting value at once; after this the bar changes only through the OnUpdate of
    // the tweens.
    ShowProgress();
    engine::Tweens::To([this] { return loadingBarCount; }, [this](float value) { loadingBarCount = value; },
                       kFirstStop, kFirstStopSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnUpdate([this] { ShowProgress(); })
        .OnComplete([this] { loadingBarReady = true; });
    co_await engine::WaitUntil([this] { return isRemoteLoaded && isNimbusLoaded && isSceneLoaded; });
    engine::Log::Info("Loading: configuration, experiment and game scene ready {:.0f} ms after start",
                      MillisecondsSinceStart());
    // Both tweens write loadingBarCount, so the second must not start before the first has ended.
    // Even when everything loads at once, the bar takes its full second to reach 42.
    co_await engine::WaitUntil([this] { return loadingBarReady; });
    co_await engine::NextFrame();
    engine::Tweens::To([this] { return loadingBarCount; }, [this](float value) { loadingBarCount = value; },
                       100.0f, kFillSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnUpdate([this] { ShowProgress(); })
        .OnComplete([this] { FinishSplash(); });
}

void LoadingManager::ShowProgress() {
    if (loadingBar != nullptr) {
        loadingBar->SetFillAmount(loadingBarCount / 100.0f);
    }
    if (loadingBarText != nullptr) {
        // The cast drops the fraction: 41.9 reads "%41", and "%100" appears only once the count is
        // really 100.
        loadingBarText->SetText("%" + std::to_string(static_cast<int>(loadingBarCount)));
    }
}

void LoadingManager::FinishSplash() {
    // Set before the event goes out, so a handler that reads the flag finds it true.
    isSplashFinished = true;
    engine::Log::Info("Loading: splash screen finished {:.0f} ms after start", MillisecondsSinceStart());
    ServiceLocator::Instance().Resolve<EventBus>().Fire(GameEvents::OnSplashScreenFinished{});
    engine::Tweens::DelayedCall(
        kHideDelaySeconds,
        [this] {
            if (loadingScreen != nullptr) {
                loadingScreen->SetActive(false);
            }
        },
        true)
        .SetTarget(this);
}
