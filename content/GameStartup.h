#pragma once

#include "content/GameScene.h"
#include "game/services/ServicesSettings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class KeyValueStore;
class PurchaseService;
class Runtime;
} // namespace engine
class AnalyticsManager;
class EventDataManager;
class GameManager;
class LevelSequencer;
class LoadingManager;
class NimbusRemoteManager;

// How the game starts: where it keeps its files, where the remote services are, whether debug keys work.
struct GameStartOptions {
    std::filesystem::path dataDir; // the save (save.db), the remote caches and the event file; empty: kept
                                   // in memory only
    ServicesSettings services;     // the remote configuration, experiment and analytics addresses; its
                                   // data folder is taken from dataDir
    bool debug = false;            // the game manager's shortcut keys M, F, N and B work
    std::string purchases = "sandbox"; // the purchase service's backend by name (PurchaseService)
    // Called once the game scene is built, before its objects run a frame (to dress it for drawing).
    std::function<void(const GameScene&)> onGameScene;
};

// Starts the game in a runtime as a player starts it. The loading scene comes first; in its second frame
// the game scene is built with the game flow (game manager, level sequence) and the two remote sources,
// which fetch, or fall back to their cached or bundled documents, on their own. Once both are applied
// the bar fills, OnSplashScreenFinished is fired and, one frame later, the level at the saved index is
// built under the loading screen, which goes half a second after. Everything happens in the runtime's
// frames: step it. Owns the save store, the analytics and the events written to it, and hands them to
// the game flow and the experiment source; destroy it before the runtime.
class GameStartup {
public:
    // The full start: the loading scene, then the game scene, which opens on the main menu.
    static std::unique_ptr<GameStartup> WithLoadingScene(engine::Runtime& runtime, GameStartOptions options);
    // A game scene that is already built (a headless harness) starts on its own: the fallback loading
    // manager fires OnSplashScreenFinished 1 s after both remote sources are applied.
    static std::unique_ptr<GameStartup> InGameScene(engine::Runtime& runtime, const GameScene& scene,
                                                    GameStartOptions options);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // OnSplashScreenFinished has been fired; the first level is built one frame after it.
    bool SplashFinished() const { return splashFinished; }
    // The game scene; null until it is built.
    const GameScene* Game() const { return game ? &*game : nullptr; }
    // Null until the game scene is built.
    GameManager* gameManager() const { return manager; }
    LevelSequencer* levels() const { return sequencer; }
    // Null without the loading scene.
    LoadingManager* loading() const { return loadingManager; }
    engine::KeyValueStore& Save() { return *save; }
    AnalyticsManager& Analytics() { return *analytics; }
    EventDataManager& Events() { return *events; }
    // The purchase service of the backend asked for; null for a name no backend has (logged).
    engine::PurchaseService* Purchases() const { return purchases.get(); }

private:
    GameStartup(engine::Runtime& runtime, GameStartOptions options);
    // The game manager, the level sequence and the remote sources, for the built scene.
    void AddGameFlow(const GameScene& scene);
    // The save, the analytics and the purchase service for the store, the menu and the screens.
    void HandOverPurchases(const GameScene& scene);
    void OnSplashScreenFinished();

    engine::Runtime& runtime;
    GameStartOptions options;
    std::unique_ptr<engine::KeyValueStore> save;
    std::unique_ptr<AnalyticsManager> analytics;
    std::unique_ptr<EventDataManager> events; // writes to the analytics
    std::unique_ptr<engine::PurchaseService> purchases;
    std::optional<GameScene> game;
    LoadingManager* loadingManager = nullptr;
    GameManager* manager = nullptr;
    LevelSequencer* sequencer = nullptr;
    NimbusRemoteManager* nimbus = nullptr;
    bool splashFinished = false;
};
