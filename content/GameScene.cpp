/*
 * Assembles the playable scene in code: camera, ground, managers, HUD and screens, each made as a
 * scene object and wired to the ones it needs. Build runs top to bottom and fills a GameScene with
 * pointers as it goes. The helpers that take that GameScene read members set earlier, so the order
 * of its steps matters. Links that run against this order, such as from the level manager to the
 * queues or from the failed screen to the store, are made afterwards through callbacks.
 */
#include "content/GameScene.h"

#include "content/BusPrefabs.h"
#include "content/ComboBar.h"
#include "content/FakeBusPrefabs.h"
#include "content/GameSounds.h"
#include "content/HudLayout.h"
#include "content/LevelEndScreens.h"
#include "content/LevelPrefabs.h"
#include "content/LotEdges.h"
#include "content/MainMenuLayout.h"
#include "content/PassengerPrefab.h"
#include "content/PeopleAreaPrefab.h"
#include "content/QueuePrefabs.h"
#include "content/StoreLayout.h"
#include "content/TollgatePrefab.h"
#include "content/TunnelPrefab.h"
#include "content/TutorialLayout.h"
#include "content/UiParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/buses/ColorManager.h"
#include "game/buses/ColorTable.h"
#include "game/buses/InputManager.h"
#include "game/buses/Toolgate.h"
#include "game/combo/ComboCountController.h"
#include "game/core/Container.h"
#include "game/core/EventBus.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameAssets.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/passengers/QueueManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelFailedUI.h"
#include "game/ui/Settings.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kGroundSize = 2000.0f; // far beyond any lot
// left of the first column, below the first row: where the buses leave the lot
constexpr glm::vec3 kTollgatePosition{-5.5f, 0.0f, -5.0f};

engine::Camera& CreateCamera(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("Main Camera");
    object.tag = "MainCamera";
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    return camera;
}

// A thin trigger slab whose top is the plane y = 0: what the finger points at. It blocks nothing.
engine::GameObject& CreateGround(engine::Scene& scene, const Tuning& tuning) {
    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.layer = tuning.groundLayer;
    // The centre at -0.05 plus half the height of 0.1 puts the top face at exactly 0.
    auto& collider = ground.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, -0.05f, 0.0f),
                                                              glm::vec3(kGroundSize, 0.1f, kGroundSize));
    collider.isTrigger = true;
    // Collision is switched off between the ground's layer and each layer, its own included. The
    // setting belongs to the current physics world, not to this object, so it holds for anything
    // else put on the ground layer.
    for (int layer = 0; layer < engine::PhysicsWorld::kLayerCount; ++layer) {
        engine::PhysicsWorld::Current().IgnoreLayerCollision(tuning.groundLayer, layer);
    }
    return ground;
}

// Collects the prefabs for lot pieces, buses, their ghosts, passengers and the extra queue in one
// component, so game code can create them without knowing the content functions.
GameAssets& CreateAssets(engine::Scene& scene) {
    GameAssets& assets = scene.CreateObject("GameAssets").AddComponent<GameAssets>();
    assets._straightSideWalk = SideWalkPiecePrefab();
    assets._straightSideWalkEnd = SideWalkEndPrefab();
    assets.obstaclePf = ObstaclePrefab();
    assets._tunnelSpawner = TunnelPrefab();
    assets.peopleAreaPf = PeopleAreaPrefab();
    assets._shortBus = ShortBusPrefab();
    assets.longBus = LongBusPrefab();
    assets.veryLongBus = VeryLongBusPrefab();
    assets.doubleLongBus = DoubleLongBusPrefab();
    assets._fakeShortBus = FakeShortBusPrefab();
    assets._fakeLongBus = FakeLongBusPrefab();
    assets._fakeVeryLongBus = FakeVeryLongBusPrefab();
    assets._passengerPf = PassengerPrefab();
    assets._additionalSplinePf = AdditionalQueuePrefab();
    return assets;
}

// Copies levelParent and queuePoint out of `game`, so both must be set before this is called.
LevelManager& CreateLevelManager(engine::Scene& scene, const Tuning& tuning, const GameScene& game) {
    LevelManager& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    levels.xOffset = tuning.xOffset;
    levels.yOffset = tuning.yOffset;
    levels.tileObject = TilePrefab();
    levels.busStation = BusStationPrefab();
    levels.BottomPart = BottomPartPrefab();
    levels.rightCornerPart = RightCornerPartPrefab();
    levels.rightCloseSideWalk = RightCloseSideWalkPrefab();
    levels.straightSideWalk = StraightSideWalkPrefab();
    levels.cornerSideWalk = CornerSideWalkPrefab();
    levels.levelParent = game.levelParent;
    levels.QueuePoint = game.queuePoint;
    levels.levelsList = LayoutList::FromFolder(LevelLoader::DefaultFolder());
    return levels;
}

InputManager& CreateInputManager(engine::Scene& scene, const Tuning& tuning, engine::Camera& camera) {
    InputManager& input = scene.CreateObject("InputManager").AddComponent<InputManager>();
    // The tuning holds layer numbers, while the input manager takes bit masks: layer 3, say,
    // becomes 1 << 3 = 8. The ground object above gets the plain number.
    input.busLayer = 1 << tuning.busLayer;
    input.groundLayer = 1 << tuning.groundLayer;
    input.cam = &camera;
    return input;
}

// The queue manager fills the queues at every build and stops its walks at every tear-down.
QueueManager& CreateQueues(engine::Scene& scene, const Tuning& tuning, LevelManager& levels) {
    QueueManager& queues = BuildQueues(scene, tuning);
    queues.Initialize();
    // The level manager reaches the queues only through these two callbacks. They hold a reference
    // to the queue manager, so it must live as long as the level manager may call them.
    levels.AddPassangerToSpline = [&queues](const LevelData& data) { queues.AddPassangerToSpline(data); };
    levels.StopQueueRoutines = [&queues] { queues.StopCoroutine(); };
    return queues;
}

// The combo counter with its rising step sounds, one audio source each, and the coin sound.
ComboCountController& CreateComboCounter(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("ComboCountController");
    ComboCountController& combo = object.AddComponent<ComboCountController>();
    engine::GameObject& holder = scene.CreateObject("ComboSounds");
    holder.transform().SetParent(&object.transform(), false);
    // Steps count from 1 and the list from 0, so comboSounds[0] plays step 1. A source for each
    // step lets one sound ring on while the next begins.
    for (int step = 1; step <= engine::SoundBank::kRisingSteps; ++step) {
        engine::GameObject& child = scene.CreateObject("ComboSound" + std::to_string(step));
        child.transform().SetParent(&holder.transform(), false);
        auto& sound = child.AddComponent<engine::AudioSource>();
        sound.SetClip(engine::SoundBank::RisingStep(step));
        combo.comboSounds.push_back(&sound);
    }
    // The coin sound's source sits on the counter's own object and is kept out of comboSounds,
    // whose positions stand for steps.
    combo.coinAudioSource = &object.AddComponent<engine::AudioSource>();
    combo.coinAudioSource->SetClip(engine::SoundBank::Coin());
    return combo;
}

// The HUD's coin badge opens the store, as a "+" on it says.
engine::Button* HudStoreButton(engine::Scene& scene, GameUI& hud) {
    // The badge is the parent of the coin text. Without a text or a parent there is nothing to
    // press, and the result is null.
    engine::Transform* badge = hud.coinText != nullptr ? hud.coinText->transform().parent() : nullptr;
    if (badge == nullptr) {
        return nullptr;
    }
    engine::GameObject& plus = ui_parts::Element(scene, "coinPlus", badge->gameObject(),
                                                 {{1.0f, 0.0f}, {-12.0f, 8.0f}, {52.0f, 52.0f}});
    ui_parts::Panel(plus, {0.30f, 0.78f, 0.30f, 1.0f}, 26.0f, false);
    ui_parts::Label(ui_parts::Inset(scene, "plusMark", plus, 0.0f), "+", 46.0f, ui_parts::kWhite);
    // The button goes on the whole badge, so the "+" is only a sign and not the sole place to
    // press.
    return &badge->gameObject().AddComponent<engine::Button>();
}

// The screen manager over the HUD, the main menu and the store, with every coin counter.
UIManager& CreateScreens(engine::Scene& scene, GameScene& game) {
    // The store and the menu are built first, because the manager below takes their panels,
    // buttons and coin texts. Their pointers are also put into `game` for the caller.
    const StoreLayout store = StoreLayout::Build(scene);
    game.store = store.store;
    game.purchases = store.purchases;
    game.sandboxDialog = store.sandboxDialog;
    const MainMenuLayout menu = MainMenuLayout::Build(scene);
    game.mainMenu = menu.menu;
    engine::GameObject& object = scene.CreateObject("UIManager");
    object.SetActive(false); // wakes once its screens are set
    UIManager& screens = object.AddComponent<UIManager>();
    screens.gameUI = game.gameUI;
    screens.store = store.store;
    screens.mainMenuUI = menu.menu;
    screens.tutorial = &TutorialLayout::Build(scene);
    screens.storePanel = store.storePanel;
    screens.storeCloseButton = store.closeButton;
    screens.storeButtons = {menu.storeButton};
    screens.gameStoreButtons = {HudStoreButton(scene, *game.gameUI)};
    screens.coinTextList = {game.gameUI->coinText, store.coinText, menu.coinText};
    // Must stay after the assignments above, so that the manager does not wake with its screens
    // unset.
    object.SetActive(true);
    // The failed screen is built before this manager exists, so its way to the store is hooked up
    // here. The callback keeps a reference to the manager, which must outlive its use.
    if (game.levelFailed != nullptr) {
        game.levelFailed->OpenStore = [&screens](bool isGame) { screens.OpenStore(isGame); };
    }
    return screens;
}

} // namespace

GameScene GameScene::Build(engine::Scene& scene, const Tuning& tuning) {
    Container::InitializeOnce(); // a second scene in the same process (the next test) keeps the bus
    GameScene game;
    game.camera = &CreateCamera(scene);
    game.ground = &CreateGround(scene, tuning);
    // The level manager gets the same two offsets from the tuning, so the edges and the levels are
    // laid out with the same spacing.
    game.lotEdges = &scene.CreateObject("LotEdges").AddComponent<LotEdges>();
    game.lotEdges->xOffset = tuning.xOffset;
    game.lotEdges->yOffset = tuning.yOffset;
    game.lotEdges->layer = tuning.obstacleLayer;
    game.levelParent = &scene.CreateObject("Level").transform();
    // glm's quaternion takes w first, so 1, 0, 0, 0 is no rotation.
    game.tollgate = scene.Instantiate(TollgatePrefab(), kTollgatePosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
                        .GetComponent<Toolgate>();
    game.queuePoint = &scene.CreateObject("QueuePoint").transform();
    game.assets = &CreateAssets(scene);
    game.comboCounter = &CreateComboCounter(scene);
    GameSounds::Build(scene);
    game.colorManager = &scene.CreateObject("ColorManager").AddComponent<ColorManager>();
    game.colorManager->colors = ColorTable::CreateColorClasses();
    // Comes after levelParent and queuePoint, which it copies, and before the queues, which set
    // their callbacks on it.
    game.levelManager = &CreateLevelManager(scene, tuning, game);
    game.inputManager = &CreateInputManager(scene, tuning, *game.camera);
    game.queueManager = &CreateQueues(scene, tuning, *game.levelManager);
    // The HUD has to be there before the combo bar, which needs its coin badge as a target, and
    // before CreateScreens, which reads its coin text.
    game.gameUI = &HudLayout::Build(scene);
    game.settings = Settings::Instance();
    // a combo's coins fly into the HUD's coin badge
    engine::Transform* coinBadge =
        game.gameUI->coinText != nullptr ? game.gameUI->coinText->transform().parent() : nullptr;
    game.comboBar = &ComboBar::Build(scene, coinBadge);
    const LevelEndScreens screens = LevelEndScreens::Build(scene, game.inputManager);
    game.levelCompleted = screens.completed;
    // Set before CreateScreens, which connects the failed screen to the store only when this
    // pointer is not null.
    game.levelFailed = screens.failed;
    game.featurePopup = screens.featurePopup;
    game.screens = &CreateScreens(scene, game);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>(); // presses on the UI stay there
    return game;
}

// Build does not call this; whoever runs without a window does so to give the screen the size held
// in the tuning.
void GameScene::UseHeadlessScreen(const Tuning& tuning) {
    engine::Screen::SetSize(tuning.headlessScreenWidth, tuning.headlessScreenHeight);
}
