/*
 * Holds the sound, vibration and colour-blind switches and the settings panel. Each switch follows
 * one path: the press flips the flag, saves it, then applies it to the off marks and to the system
 * behind it. ApplyStored runs the same apply steps from the saved values, first in Awake and again
 * after the splash screen. The panel shares settingsEnabled between opening, closing and retry,
 * and opening it stops the HUD's clock.
 */
#include "game/ui/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/buses/ColorSymbolMark.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/EventDataManager.h"
#include "game/ui/GameUI.h"

#include <functional>

namespace {

const char* const kSoundKey = "SoundsActive";
const char* const kVibrationKey = "VibrationActive";
const char* const kColorBlindKey = "ColorBlindActive";

// Every switch's first child is its off mark.
void ShowOffMarks(const std::vector<engine::Button*>& buttons, bool off) {
    for (engine::Button* button : buttons) {
        // A switch may be missing or have no child; it is skipped, as GetChild(0) needs at least
        // one.
        if (button != nullptr && button->transform().childCount() > 0) {
            button->transform().GetChild(0)->gameObject().SetActive(off);
        }
    }
}

} // namespace

void Settings::Awake() {
    // When registration is refused, nothing is bound and _eventBus stays unset, which is how
    // OnDestroy knows there is nothing to undo.
    if (!RegisterInScene()) {
        return;
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnSplashScreenFinished>(this, &Settings::OnSplashScreenFinished);
    auto bind = [this](engine::Button* button, std::function<void()> handler) {
        if (button != nullptr) {
            // Missing buttons are left out of listeners, so OnDestroy can use each entry without a
            // null test.
            listeners.emplace_back(button, button->onClick.AddListener(std::move(handler)));
        }
    };
    for (engine::Button* button : soundButtonsList) {
        bind(button, [this] { SoundButtonPressed(); });
    }
    for (engine::Button* button : vibrationButtonsList) {
        bind(button, [this] { VibrationButtonPressed(); });
    }
    for (engine::Button* button : colorBlindButtonsList) {
        bind(button, [this] { ColorBlindButtonPressed(); });
    }
    // The panel is read when the button is pressed, not when it is bound, so one assigned after
    // Awake still works.
    bind(settingsButton, [this] { SettingsButtonPressed(settingsPanel); });
    bind(closeButton, [this] { SettingsButtonPressed(settingsPanel); });
    bind(retryButton, [this] { RetryButtonPressed(settingsPanel); });
    ApplyStored();
}

void Settings::OnDestroy() {
    if (_eventBus == nullptr) {
        return;
    }
    _eventBus->Unsubscribe<GameEvents::OnSplashScreenFinished>(this, &Settings::OnSplashScreenFinished);
    for (auto& [button, id] : listeners) {
        button->onClick.RemoveListener(id);
    }
}

void Settings::OnSplashScreenFinished() {
    ApplyStored(); // the save of the game is handed over by then
}

void Settings::ApplyStored() {
    // With nothing saved, sound and vibration start on and colour-blind mode off. Only a stored 1
    // means on; 0 or another number means off.
    soundEnabled = Save().GetInt(kSoundKey, 1) == 1;
    vibrationEnabled = Save().GetInt(kVibrationKey, 1) == 1;
    colorBlindEnabled = Save().GetInt(kColorBlindKey, 0) == 1;
    ApplySound();
    ApplyVibration();
    ApplyColorBlind();
}

void Settings::ApplySound() {
    // The mark shows the off state, so the flag is inverted here and in the other two apply
    // methods.
    ShowOffMarks(soundButtonsList, !soundEnabled);
    engine::AudioListener::SetVolume(soundEnabled ? 1.0f : 0.0f);
}

void Settings::ApplyVibration() {
    ShowOffMarks(vibrationButtonsList, !vibrationEnabled);
    engine::Haptics::SetEnabled(vibrationEnabled);
}

void Settings::ApplyColorBlind() {
    ShowOffMarks(colorBlindButtonsList, !colorBlindEnabled);
    ColorSymbolMark::SetModeOn(colorBlindEnabled);
}

void Settings::SoundButtonPressed() {
    // Sent before the flip, so the name is that of the state being entered: sound that is on now
    // reports "sound_disabled".
    SendEvent(soundEnabled ? "sound_disabled" : "sound_enabled");
    soundEnabled = !soundEnabled;
    Save().SetInt(kSoundKey, soundEnabled ? 1 : 0);
    ApplySound();
}

void Settings::VibrationButtonPressed() {
    SendEvent("vibration_enabled");
    vibrationEnabled = !vibrationEnabled;
    Save().SetInt(kVibrationKey, vibrationEnabled ? 1 : 0);
    ApplyVibration();
}

void Settings::ColorBlindButtonPressed() {
    colorBlindEnabled = !colorBlindEnabled;
    Save().SetInt(kColorBlindKey, colorBlindEnabled ? 1 : 0);
    ApplyColorBlind();
}

void Settings::SettingsButtonPressed(engine::GameObject* obj) {
    SendEvent("settings_pressed");
    if (GameUI* hud = GameUI::Instance()) {
        // the clock never starts after the time is over or the level has ended
        if (settingsEnabled) {
            hud->StartTimer();
        } else {
            hud->StopTimer();
        }
    }
    settingsEnabled = !settingsEnabled;
    if (obj != nullptr) {
        obj->SetActive(settingsEnabled);
    }
}

void Settings::RetryButtonPressed(engine::GameObject* obj) {
    const GameUI* hud = GameUI::Instance();
    if (hud != nullptr && hud->isLevelCompleted) {
        return; // a won level has moved the save on: a retry now would skip a level
    }
    _eventBus->Fire(GameEvents::OnLevelRetryClicked{});
    if (LevelSequencer* levels = LevelSequencer::Instance()) {
        levels->LoadNextLevel();
    }
    // Cleared even without a panel, so that the next press of the settings button counts as
    // opening and stops the clock.
    settingsEnabled = false;
    if (obj != nullptr) {
        obj->SetActive(false);
    }
}

void Settings::SendEvent(const char* name) {
    if (events != nullptr) {
        events->SendBasicEvent(name);
    }
}

engine::KeyValueStore& Settings::Save() {
    // Without a store the switches still read and write, but on memoryStore instead of the
    // player's save.
    return store != nullptr ? *store : memoryStore;
}
