/*
 * Runs one drag at a time from the state of the pointer. Update sends a press to TryPickBus, a
 * held pointer to SteerBus and a release to ReleaseBus, and currentItem tells them whether a bus
 * is lifted. Level events switch canClick, which gates all of this. Ending a drag goes through
 * ReleaseBus, so that removing the ghost, dropping the bus and firing OnItemUnclicked stay
 * together. Initialize has to resolve the event bus before a bus can be picked or released.
 */
#include "game/buses/InputManager.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/buses/Bus.h"
#include "game/buses/BusController.h"
#include "game/buses/FakeBus.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelPool.h"
#include "game/ui/GameUI.h"

void InputManager::Awake() {
    Initialize();
}

void InputManager::Initialize() {
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &InputManager::FirstInputSet);
    _eventBus->Subscribe<GameEvents::OnLevelEnded>(this, &InputManager::OnLevelEnded);
    _eventBus->Subscribe<GameEvents::OnLevelFailed>(this, &InputManager::OnLevelFailed);
    _eventBus->Subscribe<GameEvents::OnExtraTimeBougth>(this, &InputManager::OnExtraTimeBougth);
}

void InputManager::OnDestroy() {
    // Still null when Initialize never ran, so there is nothing to unsubscribe.
    if (_eventBus == nullptr) {
        return;
    }
    _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &InputManager::FirstInputSet);
    _eventBus->Unsubscribe<GameEvents::OnLevelEnded>(this, &InputManager::OnLevelEnded);
    _eventBus->Unsubscribe<GameEvents::OnLevelFailed>(this, &InputManager::OnLevelFailed);
    _eventBus->Unsubscribe<GameEvents::OnExtraTimeBougth>(this, &InputManager::OnExtraTimeBougth);
}

void InputManager::FirstInputSet() {
    if (GameUI* hud = GameUI::Instance()) {
        hud->StopTimer();
    }
    canClick = true;
    isFirstInput = true;
}

void InputManager::OnLevelEnded() {
    // the old level's buses go back to the pool next: put the lifted one down on its old level first
    ReleaseBus();
    canClick = false;
}

void InputManager::OnLevelFailed() {
    ReleaseBus();
    canClick = false;
}

void InputManager::OnExtraTimeBougth() {
    // isFirstInput is left alone: if a press has already started the clock, the next one does not
    // call StartTimer again.
    canClick = true;
}

void InputManager::OnDisable() {
    if (!gameObject().IsDestroyed()) { // the scene is going: so may the lifted bus
        ReleaseBus();
    }
}

void InputManager::Update() {
    if (!canClick) {
        ReleaseBus(); // input was switched off under a lifted bus
        return;
    }
    const engine::Input& input = engine::Runtime::Current().input();
    // A refused press ends only this frame. Later frames with the pointer held reach SteerBus,
    // which does nothing without a lifted bus.
    if (input.PointerDown() && !TryPickBus()) {
        return;
    }
    if (input.PointerHeld()) {
        SteerBus();
        return;
    }
    if (input.PointerUp()) {
        ReleaseBus();
    }
}

engine::Camera* InputManager::RayCamera() const {
    return cam != nullptr ? cam : engine::Camera::main();
}

bool InputManager::TryPickBus() {
    engine::Camera* camera = RayCamera();
    // A press while a bus is already lifted goes on steering that one instead of picking another.
    if (camera == nullptr || currentItem != nullptr) {
        return true;
    }
    // a press on a button or a panel is the UI's, not a press on the bus under it
    if (const engine::EventSystem* ui = engine::EventSystem::current();
        ui != nullptr && ui->IsPointerOverUi()) {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Runtime::Current().input().PointerPosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, rayLength, busLayer)) {
        return true;
    }
    BusController* controller = hit.collider->gameObject().GetComponentInParent<BusController>();
    if (controller == nullptr || controller->bus == nullptr) {
        return true;
    }
    Bus& bus = *controller->bus;
    // The refusals come before the first-input step, so pressing a blocked or locked bus does not
    // start the level clock.
    if (!bus.canMove) {
        return false; // a passenger is on its way to it
    }
    if (bus.IsLocked()) {
        bus.LockedBusFeedback();
        return false;
    }
    if (isFirstInput) {
        isFirstInput = false;
        if (GameUI* hud = GameUI::Instance()) {
            hud->StartTimer();
        }
    }
    engine::Haptics::Play(engine::HapticPreset::MediumImpact);
    _eventBus->Fire(GameEvents::OnItemClicked{});
    currentItem = controller;
    // Reads the bus from currentItem, so it must follow that assignment. It runs before
    // ItemSelected so that the ghost gets the place the bus had until then.
    LeaveFakeBus();
    controller->ItemSelected();
    return true;
}

void InputManager::LeaveFakeBus() {
    LevelManager* levelManager = LevelManager::Instance();
    if (currentFakeBus != nullptr || levelManager == nullptr) {
        return;
    }
    Bus& bus = *currentItem->bus;
    // a muddy bus keeps its colour hidden
    const ColorsEnum color = bus.IsMuddy() ? ColorsEnum::Muddy : bus.CurrentColor();
    currentFakeBus =
        levelManager->SpawnFakeBus(bus, bus.transform().position(), bus.transform().rotation(), color);
}

void InputManager::SteerBus() {
    engine::Camera* camera = RayCamera();
    if (currentItem == nullptr || camera == nullptr) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Runtime::Current().input().PointerPosition());
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, rayLength, groundLayer)) {
        // Only x and z follow the pointer. A ground hit at (3, 0, 7) with the controller at height
        // 1.5 gives the target (3, 1.5, 7); if the ray misses the ground, no new target is sent.
        const float height = currentItem->transform().position().y;
        currentItem->Move({hit.point.x, height, hit.point.z});
    }
}

void InputManager::ReleaseBus() {
    if (currentItem == nullptr) {
        return;
    }
    BusController* released = currentItem;
    // Cleared before the drop and the event, so a handler that leads back here, for instance by
    // ending the level, returns at once instead of dropping the same bus twice.
    currentItem = nullptr;
    engine::Haptics::Play(engine::HapticPreset::MediumImpact);
    if (currentFakeBus != nullptr) {
        LevelPool::Despawn(currentFakeBus->gameObject());
        currentFakeBus = nullptr;
    }
    released->ItemDropped();
    _eventBus->Fire(GameEvents::OnItemUnclicked(released->bus));
}
