#pragma once

#include "game/core/SceneSingleton.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class EventBus;
class EventDataManager;
class GameUI;
class MainMenuUI;
class Store;
class Tutorial;
namespace GameEvents {
struct OnCoinChanged;
} // namespace GameEvents

// Owns the game's screens: initializes them in a fixed order once the splash screen has finished, keeps
// every coin counter on the balance, opens and closes the store over whatever is shown, and switches
// between the main menu and the HUD. While the store is open the drag input is off; closing it gives
// back only what opening it took: the input if it was on, the clock if the store stopped it (only a store
// opened from the HUD does, and never one opened after the time is over or the level has ended).
class UIManager : public SceneSingleton<UIManager> {
public:
    // --- scene settings ---
    GameUI* gameUI = nullptr;
    Store* store = nullptr;
    MainMenuUI* mainMenuUI = nullptr;
    Tutorial* tutorial = nullptr;
    engine::GameObject* storePanel = nullptr;
    engine::Button* storeCloseButton = nullptr;
    std::vector<engine::Button*> storeButtons;     // open the store outside play (the main menu's)
    std::vector<engine::Button*> gameStoreButtons; // open it from the HUD, stopping the clock
    std::vector<engine::Text*> coinTextList;
    EventDataManager* events = nullptr; // where the store's opening is reported; unset: nowhere
    bool startInMainMenu = false;       // the main menu, not the HUD, shows once the splash screen is over

    bool isGame = false; // the store was last opened from the HUD

    // Opens the store (nothing when it is open already).
    void OpenStore(bool isGame);
    // Closes it (nothing when it is closed); the remembered isGame decides, not the argument.
    void CloseStore(bool isGame = false);
    bool IsStoreOpen() const;
    // Writes i into every coin counter.
    void SetCoinText(int i);
    // Main menu hidden, HUD shown.
    void GameStarted();
    // Main menu shown, HUD hidden; a level under way stands still (clock and input) until play goes on.
    void MainMenuOpened();
    bool IsMainMenuShown() const;
    // The screens in the order they were initialized.
    const std::vector<std::string>& InitializedScreens() const { return initialized; }

protected:
    void Awake() override;
    // The back key (a phone's back button, Escape on a desktop) closes the store, else goes from the HUD
    // to the main menu.
    void Update() override;
    void OnDestroy() override;

private:
    void OnSplashScreenFinished();
    void OnCoinChanged(const GameEvents::OnCoinChanged& changed);
    void SendEvent(const char* name);

    EventBus* _eventBus = nullptr;
    std::vector<std::string> initialized;
    std::vector<std::pair<engine::Button*, int>> listeners;
    bool storeStoppedClock = false;
    bool storeTookInput = false;
};
