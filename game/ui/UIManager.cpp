/*
 * Moves the player between the main menu, the HUD and the store by switching their objects on and
 * off, and by stopping the level clock and the drag input around them. Awake hooks up the buttons
 * and the event bus, the end of the splash screen initializes the screens, and after that button
 * presses and the back key drive the changes. Opening the store records what it stopped, and
 * closing reads that record, so the two work as a pair.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/buses/InputManager.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/services/EventDataManager.h"
#include "game/services/Store.h"
#include "game/tutorial/Tutorial.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainMenuUI.h"

namespace {

// Without a game or an input manager this is false, so a store opened then has no input to give
// back.
bool InputOn() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->inputManager != nullptr && game->inputManager->enabled();
}

void SetInput(bool on) {
    if (GameManager* game = GameManager::Instance()) {
        game->SetInputManager(on);
    }
}

} // namespace

void UIManager::Awake() {
    // An instance that fails to register leaves _eventBus null, which OnDestroy takes as the sign
    // that there is nothing to undo.
    if (!RegisterInScene()) {
        return;
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnCoinChanged>(this, &UIManager::OnCoinChanged);
    _eventBus->Subscribe<GameEvents::OnSplashScreenFinished>(this, &UIManager::OnSplashScreenFinished);
    if (gameUI != nullptr) {
        gameUI->OpenStore = [this] { OpenStore(true); };
    }
    if (storeCloseButton != nullptr) {
        // The id returned by AddListener is kept with its button, because OnDestroy needs both to
        // remove a callback that captures this.
        listeners.emplace_back(storeCloseButton,
                               storeCloseButton->onClick.AddListener([this] { CloseStore(); }));
    }
    for (engine::Button* button : storeButtons) {
        if (button != nullptr) {
            listeners.emplace_back(button, button->onClick.AddListener([this] { OpenStore(false); }));
        }
    }
    for (engine::Button* button : gameStoreButtons) {
        if (button != nullptr) {
            listeners.emplace_back(button, button->onClick.AddListener([this] { OpenStore(true); }));
        }
    }
    if (storePanel != nullptr) {
        storePanel->SetActive(false);
    }
    if (mainMenuUI != nullptr) {
        mainMenuUI->gameObject().SetActive(false);
    }
}

void UIManager::OnDestroy() {
    if (_eventBus == nullptr) {
        return;
    }
    _eventBus->Unsubscribe<GameEvents::OnCoinChanged>(this, &UIManager::OnCoinChanged);
    _eventBus->Unsubscribe<GameEvents::OnSplashScreenFinished>(this, &UIManager::OnSplashScreenFinished);
    if (gameUI != nullptr) {
        gameUI->OpenStore = nullptr;
    }
    for (auto& [button, id] : listeners) {
        button->onClick.RemoveListener(id);
    }
}

void UIManager::Update() {
    if (!engine::Runtime::Current().input().GetKeyDown(engine::Key::Escape)) {
        return;
    }
    // The store is tried first, so one press closes it and leaves the screen beneath; a second
    // press can then lead to the main menu. An empty initialized list keeps the key from opening
    // the menu before the splash screen has finished.
    if (IsStoreOpen()) {
        CloseStore();
    } else if (!IsMainMenuShown() && mainMenuUI != nullptr && !initialized.empty()) {
        MainMenuOpened();
    }
}

void UIManager::OnSplashScreenFinished() {
    initialized.clear();
    if (gameUI != nullptr) {
        gameUI->Initialize();
        initialized.emplace_back("GameUI");
    }
    if (store != nullptr) {
        store->Initialize();
        initialized.emplace_back("Store");
    }
    if (tutorial != nullptr) {
        tutorial->Initialize();
        initialized.emplace_back("Tutorial");
    }
    if (startInMainMenu) {
        MainMenuOpened(); // under the loading screen, which goes once the first level is built
    }
}

void UIManager::OnCoinChanged(const GameEvents::OnCoinChanged& changed) {
    SetCoinText(changed.coin);
}

void UIManager::SetCoinText(int i) {
    for (engine::Text* text : coinTextList) {
        if (text != nullptr) {
            text->SetText(std::to_string(i));
        }
    }
}

bool UIManager::IsStoreOpen() const {
    return storePanel != nullptr && storePanel->activeSelf();
}

void UIManager::OpenStore(bool fromGame) {
    // A second opening would find the input already off and record that, and closing would then
    // leave it off.
    if (IsStoreOpen()) {
        return;
    }
    SendEvent("game_ui_shop_pressed");
    if (store != nullptr) {
        store->HideMessage();
    }
    if (storePanel != nullptr) {
        storePanel->SetActive(true);
    }
    // Read before the input is switched off, or it would record false each time. From the main
    // menu, where MainMenuOpened has already turned the input off, it is false and closing leaves
    // the input off.
    storeTookInput = InputOn();
    SetInput(false);
    isGame = fromGame;
    storeStoppedClock = false;
    // A clock that is already standing still is not marked, so closing the store does not set it
    // going.
    if (isGame && gameUI != nullptr && gameUI->IsTimerRunning()) {
        gameUI->StopTimer();
        storeStoppedClock = true;
    }
}

void UIManager::CloseStore(bool) {
    if (!IsStoreOpen()) {
        return;
    }
    SendEvent("game_ui_shop_pressed");
    // No null check is needed, since IsStoreOpen is true only with a panel set.
    storePanel->SetActive(false);
    if (storeTookInput) {
        SetInput(true);
    }
    if (storeStoppedClock && gameUI != nullptr) {
        gameUI->StartTimer(); // refuses by itself once the time is over or the level has ended
    }
    storeTookInput = false;
    storeStoppedClock = false;
}

void UIManager::GameStarted() {
    if (mainMenuUI != nullptr) {
        mainMenuUI->gameObject().SetActive(false);
    }
    if (gameUI != nullptr) {
        gameUI->gameObject().SetActive(true);
    }
}

void UIManager::MainMenuOpened() {
    if (gameUI != nullptr) {
        gameUI->StopTimer();
        gameUI->gameObject().SetActive(false);
    }
    SetInput(false);
    if (mainMenuUI != nullptr) {
        mainMenuUI->gameObject().SetActive(true);
    }
}

// Looks at the whole hierarchy, so a menu that is active itself but sits under an inactive parent
// counts as not shown.
bool UIManager::IsMainMenuShown() const {
    return mainMenuUI != nullptr && mainMenuUI->gameObject().activeInHierarchy();
}

void UIManager::SendEvent(const char* name) {
    if (events != nullptr) {
        events->SendBasicEvent(name);
    }
}
