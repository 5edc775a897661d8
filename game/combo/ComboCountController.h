#pragma once

#include "game/core/SceneSingleton.h"

#include <vector>

namespace engine {
class AudioSource;
}
class EventBus;

// Counts the buses filled since the last move. From the remote minimum on, each fill is a combo step
// (OnComboCompleted); a second after the last step, once no passenger walks, the combo ends
// (OnComboEnded) and the combo bar flies its coins. Every coin that lands is credited here, through the
// game manager's provisional combo coins, so the coins taken back on a retry are exactly those credited.
// Switched on only by the remote "combo_active".
class ComboCountController : public SceneSingleton<ComboCountController> {
public:
    // --- scene settings ---
    std::vector<engine::AudioSource*> comboSounds; // the combo steps' sounds, in rising order
    engine::AudioSource* coinAudioSource = nullptr;
    float timeToCloseBar = 1.0f; // seconds of game time after the last step before the combo may end

    int ComboCount() const { return comboCount; }
    int MinComboCount() const { return minComboCount; }
    bool IsFeatureActive() const { return featureActive; }
    bool IsOnCombo() const { return onCombo; }
    // Coins of ended combos that the bar has yet to land.
    int OwedCoins() const { return owedCoins; }

    // Reads the remote values and, with the feature on, subscribes. Run when the splash screen has finished.
    void Initialize();
    // The sound of the current step, stopping the one below it.
    void PlayComboAudio();
    void PlayCoinAudio();
    // The bar flies this many coins for the combo that has just ended; each is credited on landing.
    void AddLevelComboCoin(int amount);
    // One coin of an ended combo has landed: one coin for the player, when one is owed.
    void CreditComboCoin();
    void ResetComboCount() { comboCount = 0; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnSplashScreenFinished();
    void OnBusFilled();
    void OnMoveMade();
    void OnLevelEnded();
    void OnLevelLoaded();
    void OnLevelRetry();
    void EndCombo();

    EventBus* eventBus = nullptr;
    int comboCount = 0;
    int minComboCount = 2;
    float lastComboTime = 0.0f;
    bool onCombo = false;
    bool subscribed = false;
    bool featureActive = false;
    int owedCoins = 0;
};
