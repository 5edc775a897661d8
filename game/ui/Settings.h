#pragma once

#include "engine/store/KeyValueStore.h"
#include "game/core/SceneSingleton.h"

#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine
class EventBus;
class EventDataManager;

// The settings panel: the sound, vibration and colour-blind switches, kept in the save and applied to the
// whole game (the listener's volume, the haptics switch, the colour symbols on buses and passengers), the
// panel that stops the level clock while it is open, and a retry of the level being played.
class Settings : public SceneSingleton<Settings> {
public:
    // --- scene settings ---
    std::vector<engine::Button*> soundButtonsList;      // each one's first child is its off mark
    std::vector<engine::Button*> vibrationButtonsList;  // the same
    std::vector<engine::Button*> colorBlindButtonsList; // the same
    engine::Button* settingsButton = nullptr;           // opens the panel
    engine::Button* closeButton = nullptr;              // closes it
    engine::Button* retryButton = nullptr;              // plays the level again
    engine::GameObject* settingsPanel = nullptr;        // the panel that opens and closes; it covers the lot
    engine::KeyValueStore* store = nullptr;             // the player's save; unset: a store in memory
    EventDataManager* events = nullptr;                 // where the switches are reported; unset: nowhere

    bool soundEnabled = true;
    bool vibrationEnabled = true;
    bool colorBlindEnabled = false; // every colour also shows its symbol
    bool settingsEnabled = false;   // the panel is open

    // Reads the switches from the save and applies them (a stored value other than 1 is off).
    void ApplyStored();
    void SoundButtonPressed();
    void VibrationButtonPressed();
    void ColorBlindButtonPressed();
    // Opens the panel, stopping the clock, or closes it, starting the clock again.
    void SettingsButtonPressed(engine::GameObject* obj);
    // Plays the level again and closes the panel; only while the level is being played (after a win it
    // would skip a level, since the save has moved on).
    void RetryButtonPressed(engine::GameObject* obj);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSplashScreenFinished();
    void ApplySound();
    void ApplyVibration();
    void ApplyColorBlind();
    void SendEvent(const char* name);
    engine::KeyValueStore& Save();

    EventBus* _eventBus = nullptr;
    std::vector<std::pair<engine::Button*, int>> listeners;
    engine::KeyValueStore memoryStore;
};
