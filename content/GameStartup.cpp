/*
 * Creates the services that live as long as the game session and connects them to the components
 * of the scene. The constructor opens the save and makes the analytics, the events and the
 * purchase service. AddGameFlow then adds the game manager, the level sequencer and the remote
 * sources and passes the services on as raw pointers; it runs at once for a scene that is already
 * built, or later from the loading manager's callback. The destructor reaches back into the
 * components to null such pointers, so the scene must still be alive when it runs.
 */
#include "content/GameStartup.h"

#include "content/LoadingScreen.h"
#include "content/SandboxPurchaseDialog.h"
#include "content/SaveWarning.h"
#include "content/StoreLayout.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/purchase/PurchaseService.h"
#include "engine/purchase/sandbox/SandboxStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Container.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/FakeLoadingManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/flow/LoadingManager.h"
#include "game/passengers/QueueManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/EventDataManager.h"
#include "game/services/IAPManager.h"
#include "game/services/NimbusRemoteManager.h"
#include "game/services/RemoteManager.h"
#include "game/services/Store.h"
#include "game/services/StoreItems.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelCompletedUI.h"
#include "game/ui/LevelFailedUI.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/Settings.h"
#include "game/ui/UIManager.h"

std::unique_ptr<GameStartup> GameStartup::WithLoadingScene(engine::Runtime& runtime,
                                                           GameStartOptions options) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameStartup> startup(new GameStartup(runtime, std::move(options)));
    // The callback runs after this function has returned. It can keep the plain pointer because
    // moving the unique_ptr to the caller does not move the object it owns.
    GameStartup* self = startup.get();
    self->loadingManager = &LoadingScreen::Build(runtime.scene());
    self->loadingManager->LoadGameScene = [self] {
        self->game = GameScene::Build(self->runtime.scene());
        // Set before the new scene runs a frame. InGameScene leaves this flag as it finds it.
        if (self->game->screens != nullptr) {
            self->game->screens->startInMainMenu = true;
        }
        self->AddGameFlow(*self->game);
    };
    return startup;
}

std::unique_ptr<GameStartup> GameStartup::InGameScene(engine::Runtime& runtime, const GameScene& scene,
                                                      GameStartOptions options) {
    std::unique_ptr<GameStartup> startup(new GameStartup(runtime, std::move(options)));
    runtime.scene().CreateObject("FakeLoadingManager").AddComponent<FakeLoadingManager>();
    // Copies the struct of pointers, not the objects, which stay with the scene. The copy is what
    // the destructor later goes through.
    startup->game = scene;
    startup->AddGameFlow(scene);
    return startup;
}

GameStartup::GameStartup(engine::Runtime& runtime, GameStartOptions startOptions)
    : runtime(runtime), options(std::move(startOptions)), save(std::make_unique<engine::KeyValueStore>()) {
    // The parameter has been moved from by now, so the body reads the member. The folder must be
    // in the services settings before these are handed to the analytics here and to the remote
    // managers in AddGameFlow.
    options.services.dataDir = options.dataDir;
    if (!options.dataDir.empty()) {
        save->Open(options.dataDir / "save.db");
    }
    analytics = std::make_unique<AnalyticsManager>(options.services, *save, runtime);
    // Holds a reference to the analytics. The events are declared after it in the class, so they
    // are destroyed before it.
    events = std::make_unique<EventDataManager>(*analytics);
    purchases = engine::PurchaseService::Create(options.purchases, StoreLayout::SandboxCatalogue());
    if (!purchases) {
        engine::Log::Error("Purchases: no backend \"{}\"; the store sells nothing", options.purchases);
    }
    // The event bus has to be registered before the next statement resolves it; on the path with
    // the loading scene, GameScene::Build has not run yet.
    Container::InitializeOnce();
    ServiceLocator::Instance().Resolve<EventBus>().Subscribe<GameEvents::OnSplashScreenFinished>(
        this, &GameStartup::OnSplashScreenFinished);
}

// Unsubscribes first, with the same object and method as in the constructor, so that the bus
// cannot call a destroyed object. The members are freed after this body, so the services still
// exist while the pointers to them are cleared.
GameStartup::~GameStartup() {
    ServiceLocator::Instance().Resolve<EventBus>().Unsubscribe<GameEvents::OnSplashScreenFinished>(
        this, &GameStartup::OnSplashScreenFinished);
    // the components that keep the save and the events go with the scene; they must not use them once
    // they are gone
    if (manager != nullptr) {
        manager->store = nullptr;
        manager->events = nullptr;
    }
    if (sequencer != nullptr) {
        sequencer->store = nullptr;
        sequencer->events = nullptr;
    }
    if (nimbus != nullptr) {
        nimbus->events = nullptr;
    }
    // The scene is empty if the start ended before the loading manager built it, and a built scene
    // may lack some of its parts, hence both checks.
    if (game && game->gameUI != nullptr) {
        game->gameUI->events = nullptr;
        game->gameUI->store = nullptr;
    }
    if (game && game->settings != nullptr) {
        game->settings->events = nullptr;
        game->settings->store = nullptr;
    }
    if (game && game->levelCompleted != nullptr) {
        game->levelCompleted->events = nullptr;
    }
    if (game && game->levelFailed != nullptr) {
        game->levelFailed->events = nullptr;
    }
    if (game && game->store != nullptr) {
        game->store->events = nullptr;
        game->store->store = nullptr;
    }
    if (game && game->purchases != nullptr) {
        game->purchases->service = nullptr;
    }
    if (game && game->sandboxDialog != nullptr) {
        game->sandboxDialog->sandbox = nullptr;
    }
    if (game && game->mainMenu != nullptr) {
        game->mainMenu->store = nullptr;
    }
    if (game && game->screens != nullptr) {
        game->screens->events = nullptr;
    }
    if (purchases) {
        purchases->Detach();
    }
}

void GameStartup::AddGameFlow(const GameScene& scene) {
    // The hook sees the scene before the game manager, the sequencer and the remote managers are
    // added to it.
    if (options.onGameScene) {
        options.onGameScene(scene);
    }
    engine::Scene& objects = runtime.scene();
    manager = &objects.CreateObject("GameManager").AddComponent<GameManager>();
    manager->inputManager = scene.inputManager;
    manager->store = save.get();
    manager->events = events.get();
    manager->debugShortcuts = options.debug;
    if (scene.gameUI != nullptr) {
        scene.gameUI->events = events.get();
        scene.gameUI->store = save.get(); // the saved stocks are read when the splash screen has finished
    }
    if (scene.settings != nullptr) {
        scene.settings->events = events.get();
        // The store must be set before ApplyStored, which works from the saved switches.
        scene.settings->store = save.get();
        scene.settings->ApplyStored(); // the player's sound and vibration from the first frame
    }
    if (scene.levelCompleted != nullptr) {
        scene.levelCompleted->events = events.get();
    }
    if (scene.levelFailed != nullptr) {
        scene.levelFailed->events = events.get();
    }
    HandOverPurchases(scene);
    if (scene.queueManager != nullptr) {
        // the queue manager turns the player's moves off when a level is lost
        scene.queueManager->SetInputManager = [game = manager](bool on) { game->SetInputManager(on); };
    }
    sequencer = &objects.CreateObject("LevelSequencer").AddComponent<LevelSequencer>();
    sequencer->levelManager = scene.levelManager;
    sequencer->store = save.get();
    sequencer->events = events.get();
    SaveWarning::Build(objects, *save);
    objects.CreateObject("RemoteManager").AddComponent<RemoteManager>(options.services);
    // Kept in a member so that the destructor can clear its events.
    nimbus = &objects.CreateObject("NimbusRemoteManager").AddComponent<NimbusRemoteManager>(options.services);
    nimbus->events = events.get();
    if (options.debug) {
        engine::Log::Info("Debug shortcuts on: M adds coins, F drives the buses off, N skips, B goes back");
    }
}

void GameStartup::HandOverPurchases(const GameScene& scene) {
    if (scene.store != nullptr) {
        scene.store->store = save.get(); // the save the game manager and the HUD write: one write per grant
        scene.store->events = events.get();
    }
    if (scene.purchases != nullptr) {
        // Null when no backend has the requested name.
        scene.purchases->service = purchases.get();
        for (IIAPButtonListener* listener : scene.purchases->ButtonListeners) {
            // Listeners of other types give null here and are passed over. The loop reaches those
            // in the list now, so the store's items must already have been added.
            if (auto* item = dynamic_cast<StoreItems*>(listener)) {
                item->events = events.get();
            }
        }
    }
    if (scene.sandboxDialog != nullptr) {
        // Null if the service is another backend or there is no service at all, so the dialog gets
        // a sandbox just when the sandbox store is the one in use.
        scene.sandboxDialog->sandbox = dynamic_cast<engine::SandboxStore*>(purchases.get());
    }
    if (scene.mainMenu != nullptr) {
        scene.mainMenu->store = save.get();
        // Called once the store is set, so that the text can follow the saved level.
        scene.mainMenu->SetLevelText();
    }
    if (scene.screens != nullptr) {
        scene.screens->events = events.get();
    }
}

void GameStartup::OnSplashScreenFinished() {
    splashFinished = true;
}
