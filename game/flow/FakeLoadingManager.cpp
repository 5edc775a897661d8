/*
 * Stands in for the loading flow in a scene started alone: Awake decides whether this object
 * stays, and Start then runs the routine that waits for both flags and announces the splash
 * screen's end.
 */
#include "game/flow/FakeLoadingManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Container.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LoadingManager.h"

void FakeLoadingManager::Awake() {
    if (LoadingManager::Instance() != nullptr || scene().FindObjectOfType<LoadingManager>(true) != nullptr) {
        // Tells Start not to run the routine, should it still be called on this object.
        removed = true;
        scene().Destroy(gameObject());
        return;
    }
    if (!RegisterInScene()) {
        removed = true;
        return;
    }
    Container::InitializeOnce();
}

void FakeLoadingManager::Start() {
    if (!removed) {
        StartRoutine(Run());
    }
}

engine::Routine FakeLoadingManager::Run() {
    co_await engine::WaitUntil([this] { return isNimbusLoaded && isRemoteLoaded; });
    co_await engine::WaitForSeconds(kSplashDelaySeconds);
    ServiceLocator::Instance().Resolve<EventBus>().Fire(GameEvents::OnSplashScreenFinished{});
}
