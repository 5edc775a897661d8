/*
 * Turns bus fills into combo steps and ended combos into paid coins. Each fill raises a count that
 * a move resets; from the minimum on, a fill announces a step and restarts the idle time that
 * Update checks before it ends the combo. The coins of the ended combo come back through
 * AddLevelComboCoin as a debt, which CreditComboCoin pays off one by one. The gameplay events are
 * subscribed to only once the splash screen event has run Initialize and found the feature on.
 */
#include "game/combo/ComboCountController.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/passengers/QueueManager.h"
#include "game/services/RemoteManager.h"

#include <algorithm>

void ComboCountController::Awake() {
    // Returning before eventBus is set marks a duplicate: OnDestroy and Subscribe both recognise
    // it by the null pointer.
    if (!RegisterInScene()) {
        return;
    }
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    eventBus->Subscribe<GameEvents::OnSplashScreenFinished>(this,
                                                            &ComboCountController::OnSplashScreenFinished);
}

void ComboCountController::OnDestroy() {
    if (eventBus == nullptr) {
        return; // a second one, removed before it subscribed
    }
    eventBus->Unsubscribe<GameEvents::OnSplashScreenFinished>(this,
                                                              &ComboCountController::OnSplashScreenFinished);
    Unsubscribe();
}

void ComboCountController::OnSplashScreenFinished() {
    Initialize();
}

void ComboCountController::Initialize() {
    const RemoteManager* remote = RemoteManager::Instance();
    // Without a RemoteManager the current minimum, 2 at first, stays in use.
    int remoteMinimum = remote != nullptr ? remote->MinComboCount : minComboCount;
    if (remoteMinimum <= 0) {
        engine::Log::Warning("combo_bus_count is {}, expected at least 1; a combo starts at 1",
                             remoteMinimum);
    }
    minComboCount = std::max(1, remoteMinimum);
    if (remote != nullptr && remote->IsComboFeatureActive) {
        // Remembered so that OnEnable can subscribe again after a disable.
        featureActive = true;
        Subscribe();
    }
}

void ComboCountController::OnEnable() {
    if (featureActive) {
        Subscribe();
    }
}

void ComboCountController::OnDisable() {
    Unsubscribe();
}

void ComboCountController::Subscribe() {
    // Initialize and OnEnable both lead here; a handler registered twice would count every fill
    // twice.
    if (subscribed || eventBus == nullptr) {
        return;
    }
    eventBus->Subscribe<GameEvents::OnBusFilled>(this, &ComboCountController::OnBusFilled);
    eventBus->Subscribe<GameEvents::OnBusNodeChange>(this, &ComboCountController::OnMoveMade);
    eventBus->Subscribe<GameEvents::OnLevelEnded>(this, &ComboCountController::OnLevelEnded);
    eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &ComboCountController::OnLevelLoaded);
    eventBus->Subscribe<GameEvents::OnLevelRetryClicked>(this, &ComboCountController::OnLevelRetry);
    subscribed = true;
}

void ComboCountController::Unsubscribe() {
    if (!subscribed) {
        return;
    }
    eventBus->Unsubscribe<GameEvents::OnBusFilled>(this, &ComboCountController::OnBusFilled);
    eventBus->Unsubscribe<GameEvents::OnBusNodeChange>(this, &ComboCountController::OnMoveMade);
    eventBus->Unsubscribe<GameEvents::OnLevelEnded>(this, &ComboCountController::OnLevelEnded);
    eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &ComboCountController::OnLevelLoaded);
    eventBus->Unsubscribe<GameEvents::OnLevelRetryClicked>(this, &ComboCountController::OnLevelRetry);
    subscribed = false;
}

void ComboCountController::OnBusFilled() {
    comboCount += 1;
    // With a minimum of 2, the first fill after a move only counts, the second announces step 2
    // and the third step 3.
    if (comboCount >= minComboCount) {
        lastComboTime = engine::Runtime::Current().time().time();
        onCombo = true;
        eventBus->Fire(GameEvents::OnComboCompleted(comboCount, this));
    }
}

// A move starts a new count; a combo already on still ends by time.
void ComboCountController::OnMoveMade() {
    comboCount = 0;
}

void ComboCountController::Update() {
    if (!onCombo) {
        return;
    }
    float idle = engine::Runtime::Current().time().time() - lastComboTime;
    const QueueManager* queues = QueueManager::Instance();
    bool walking = queues != nullptr && queues->isPassangerOperationContinue;
    // A combo outlasts timeToCloseBar while passengers walk and ends in the first Update after
    // they stop. Without a QueueManager, time alone decides.
    if (idle > timeToCloseBar && !walking) {
        EndCombo();
    }
}

void ComboCountController::EndCombo() {
    // The state is cleared before the event goes out, so a handler that needs the final count must
    // have kept its own from the last step.
    onCombo = false;
    comboCount = 0;
    eventBus->Fire(GameEvents::OnComboEnded());
}

// The level is being left: a combo still on ends now and every coin still owed is credited in this
// level, so that none lands in the next one. A retry has already dropped what it takes back.
void ComboCountController::OnLevelEnded() {
    // Ending the combo comes first because its handlers add the bar's coins to owedCoins, which
    // the loop below then pays in full.
    if (onCombo) {
        EndCombo();
    }
    while (owedCoins > 0) {
        CreditComboCoin();
    }
}

void ComboCountController::OnLevelLoaded() {
    comboCount = 0;
    onCombo = false;
    owedCoins = 0;
}

// What was credited goes back; a combo still on and coins still flying are never paid.
void ComboCountController::OnLevelRetry() {
    // Cleared by hand instead of through EndCombo, whose event would make the bar fly and owe new
    // coins.
    onCombo = false;
    comboCount = 0;
    owedCoins = 0;
    if (GameManager* game = GameManager::Instance()) {
        game->TakeBackComboCoins();
    }
}

void ComboCountController::AddLevelComboCoin(int amount) {
    // Added to the debt, not set, since coins of an earlier combo may still be flying.
    owedCoins += std::max(0, amount);
}

void ComboCountController::CreditComboCoin() {
    if (owedCoins <= 0) {
        return;
    }
    // Lowered even without a GameManager, so the loop in OnLevelEnded always finishes.
    owedCoins -= 1;
    if (GameManager* game = GameManager::Instance()) {
        game->OnComboCoinGained(1);
    }
}

void ComboCountController::PlayComboAudio() {
    if (comboSounds.empty()) {
        return;
    }
    int last = static_cast<int>(comboSounds.size()) - 1;
    // With a minimum of 2 and four sounds, counts 2 to 5 play indices 0 to 3 and higher counts
    // repeat 3. The lower bound covers a count that a move has reset to 0 while the bar was still
    // filling.
    int index = std::clamp(comboCount - minComboCount, 0, last);
    if (index >= 1 && comboSounds[index - 1] != nullptr) {
        comboSounds[index - 1]->Stop();
    }
    if (comboSounds[index] != nullptr) {
        comboSounds[index]->Play();
    }
}

void ComboCountController::PlayCoinAudio() {
    if (coinAudioSource != nullptr) {
        coinAudioSource->Play();
    }
}
