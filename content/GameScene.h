#pragma once

#include "content/Tuning.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
class Transform;
} // namespace engine
class ColorManager;
class ComboCountController;
class ComboFeatureUI;
class GameAssets;
class FeatureUnlockedUI;
class GameUI;
class LevelCompletedUI;
class LevelFailedUI;
class IAPManager;
class MainMenuUI;
class SandboxPurchaseDialog;
class Store;
class UIManager;
class Settings;
class InputManager;
class LevelManager;
class LotEdges;
class QueueManager;
class Toolgate;

// The game scene: the main camera, the ground, the lot's edges, the level parent, the main queues, the HUD,
// the level-end screens and the managers that build levels, take the player's drags and send passengers to
// buses, set up with the tuning values and every shipped layout. The window and headless runs build the same
// scene; only drawing differs.
struct GameScene {
    engine::Camera* camera = nullptr;         // the main camera (tagged "MainCamera", orthographic)
    engine::GameObject* ground = nullptr;     // the ground collider under the lot (ground layer)
    engine::Transform* levelParent = nullptr; // parent of every object of a level
    engine::Transform* queuePoint = nullptr;  // where the main queues meet the bus station
    LotEdges* lotEdges = nullptr;
    ComboCountController* comboCounter = nullptr; // starts with the splash screen, on when the remote says
    ComboFeatureUI* comboBar = nullptr;           // shows a combo's steps and pays its coins into the HUD's
    Toolgate* tollgate = nullptr;                 // the toll gate by the lot's exit
    GameAssets* assets = nullptr;
    ColorManager* colorManager = nullptr;
    LevelManager* levelManager = nullptr;
    InputManager* inputManager = nullptr;
    QueueManager* queueManager = nullptr;       // the main queues and the dispatch of passengers
    GameUI* gameUI = nullptr;                   // the HUD: the level clock, the boosters, the level's badges
    Settings* settings = nullptr;               // the sound and vibration switches and the settings panel
    LevelCompletedUI* levelCompleted = nullptr; // stars, the feature bar, continue and its coins
    LevelFailedUI* levelFailed = nullptr;       // extra time for coins, or give up
    FeatureUnlockedUI* featurePopup = nullptr;  // a feature unlocked on the last level, over the next one
    Store* store = nullptr;                     // the store panel: what the packs hold, their grants
    IAPManager* purchases = nullptr;            // the products, their prices and purchases
    SandboxPurchaseDialog* sandboxDialog = nullptr; // the sandbox store's confirmation
    MainMenuUI* mainMenu = nullptr;
    UIManager* screens = nullptr; // the screens' start-up, the store's opening, menu and HUD

    // Registers the game's services once per process (the event bus), then builds the scene's objects
    // in the scene of the running runtime.
    static GameScene Build(engine::Scene& scene, const Tuning& tuning = GameTuning());
    // The screen size of headless runs, from the tuning values.
    static void UseHeadlessScreen(const Tuning& tuning = GameTuning());
};
