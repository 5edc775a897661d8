/*
 * Runs the screen that follows a won level, from a delayed opening to the payout and the load of
 * the next level. The win event starts a routine that shows the screen and pops the stars; the
 * player then leaves by the continue button, which pays the plain reward, or by the rewarded one,
 * which pays it times the dial's multiplier. Both ways share the claimed flag, cleared at each
 * showing, so one showing pays once. The end-of-level event stops the pending opening and hides
 * the screen.
 */
#include "game/ui/LevelCompletedUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BetterWaitForSeconds.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/EventDataManager.h"
#include "game/ui/CoinSpawnerUI.h"
#include "game/ui/FeatureProgressUI.h"
#include "game/ui/IRewardedSource.h"

#include <string>

void LevelCompletedUI::Awake() {
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &LevelCompletedUI::OnLevelCompleted);
    eventBus->Subscribe<GameEvents::OnLevelEnded>(this, &LevelCompletedUI::OnLevelEnded);
    // Whatever earns the reward only raises this event; the payment itself is made in GiveReward.
    // The id is kept so that OnDestroy can remove the listener, which captures this.
    hookId = RwButtonPressedEvent.Add([this] { GiveReward(); });
}

// The buttons are scene settings, set after the screen is created.
void LevelCompletedUI::Start() {
    if (continueButton != nullptr) {
        continueButton->onClick.AddListener([this] { ContinueButtonPressed(); });
    }
    if (rwButton != nullptr) {
        rwButton->onClick.AddListener([this] { RwButtonPressed(); });
    }
}

void LevelCompletedUI::OnDestroy() {
    eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &LevelCompletedUI::OnLevelCompleted);
    eventBus->Unsubscribe<GameEvents::OnLevelEnded>(this, &LevelCompletedUI::OnLevelEnded);
    RwButtonPressedEvent.Remove(hookId);
}

bool LevelCompletedUI::IsShown() const {
    return screen != nullptr && screen->activeSelf();
}

void LevelCompletedUI::OnLevelCompleted() {
    // A repeated win event restarts the delay, so two openings never run side by side.
    StopRoutine(opening);
    opening = StartRoutine(ShowAfterWin());
}

// A level load ends the wait, and lands the coins of this level before it goes.
void LevelCompletedUI::OnLevelEnded() {
    StopRoutine(opening);
    // The flag is set only around the sequencer's call in LoadNextLevel. That call can come from
    // Continue, and the routine must not be stopped while it is itself running.
    if (!loading) {
        StopRoutine(continuing); // a load from elsewhere (a debug key) during the coins' flight
    }
    if (coinSpawner != nullptr) {
        coinSpawner->LandAll();
    }
    Hide();
}

engine::Routine LevelCompletedUI::ShowAfterWin() {
    co_await BetterWaitForSeconds::Wait(kShowDelay);
    Show();
    PopStars();
    if (feature == nullptr || feature->IsAllFeaturesUnlocked) {
        co_return; // continue keeps its visibility
    }
    feature->Show();
    if (continueButton != nullptr) {
        continueButton->gameObject().SetActive(false);
        co_await BetterWaitForSeconds::Wait(kContinueReveal);
        continueButton->gameObject().SetActive(true);
    }
}

// The multiplier goes back to 0, which keeps the rewarded button disabled until IndicatorChanged
// reports a zone for this showing.
void LevelCompletedUI::Show() {
    claimed = false;
    multiplier = 0;
    if (multiplierResultCurrentMultpText != nullptr) {
        multiplierResultCurrentMultpText->SetText("");
    }
    // without a source of rewards there is nothing to earn: no button and no dial
    const bool rewarded = rewardedSource != nullptr;
    if (rwButton != nullptr) {
        rwButton->gameObject().SetActive(rewarded);
        rwButton->interactable = false;
    }
    if (multiplierDial != nullptr) {
        multiplierDial->SetActive(rewarded);
    }
    SetRwButtonText();
    if (continueButton != nullptr) {
        continueButton->interactable = true;
    }
    if (screen != nullptr) {
        screen->SetActive(true);
    }
}

void LevelCompletedUI::Hide() {
    if (screen != nullptr) {
        screen->SetActive(false);
    }
}

// Each star lands in its own colour, fully opaque; it is invisible until its step starts.
void LevelCompletedUI::PopStars() {
    // The colours are read once and kept, because the loop below makes the images transparent and
    // a later reading could pick that up. They are read again only when the number of stars
    // changes.
    if (starColors.size() != starz.size()) {
        starColors.clear();
        for (engine::RectTransform* star : starz) {
            const engine::Image* image = star->gameObject().GetComponent<engine::Image>();
            starColors.push_back(image != nullptr ? glm::vec4(glm::vec3(image->color()), 1.0f)
                                                  : glm::vec4(1.0f));
        }
    }
    engine::SequenceHandle stars = engine::Tweens::Sequence();
    for (size_t i = 0; i < starz.size(); ++i) {
        engine::RectTransform* star = starz[i];
        engine::Image* image = star->gameObject().GetComponent<engine::Image>();
        star->transform().SetLocalScale(glm::vec3(kStarStartScale));
        if (image != nullptr) {
            image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        }
        const glm::vec4 color = starColors[i];
        // Appended steps play one after another, so a star turns visible only when the one before
        // it has finished growing.
        stars.Append(engine::Tweens::Scale(star->transform(), 1.0f, kStarSeconds).OnStart([image, color] {
            if (image != nullptr) {
                image->SetColor(color);
            }
        }));
    }
}

void LevelCompletedUI::IndicatorChanged(int i) {
    multiplier = i;
    if (multiplierResultCurrentMultpText != nullptr) {
        multiplierResultCurrentMultpText->SetText(std::to_string(i) + "x");
    }
    if (rwButton != nullptr) {
        // After a claim the needle may still report zones, but it can no longer enable the button.
        rwButton->interactable = multiplier > 0 && !claimed;
    }
    SetRwButtonText();
}

void LevelCompletedUI::SetRwButtonText() {
    if (rwButtonText != nullptr) {
        rwButtonText->SetText(std::to_string(multiplier * kLevelReward));
    }
}

void LevelCompletedUI::ContinueButtonPressed() {
    if (claimed || !IsShown()) {
        return;
    }
    // Set before the routine starts, so a second press or a reward arriving during the coins'
    // flight pays nothing more.
    claimed = true;
    continuing = StartRoutine(Continue());
}

engine::Routine LevelCompletedUI::Continue() {
    GameManager* game = GameManager::Instance();
    if (coinSpawner != nullptr && coinCounter != nullptr) {
        if (game != nullptr) {
            game->OnCoinGainedUnshown(kLevelReward); // saved now; the counter counts up as the coins land
        }
        coinSpawner->Play(*coinCounter, kLevelReward);
    } else if (game != nullptr) {
        game->OnCoinGained(kLevelReward);
    }
    // The reward is handed to the game manager before this wait, so a load from elsewhere that
    // stops the routine here does not cost the player the coins.
    co_await BetterWaitForSeconds::Wait(kContinueDelay);
    LoadNextLevel();
}

void LevelCompletedUI::RwButtonPressed() {
    if (events != nullptr) {
        events->SendRwEvent();
    }
    if (claimed || multiplier <= 0 || rewardedSource == nullptr) {
        return;
    }
    // Nothing is claimed yet: continue still works while the reward is being earned, and if it is
    // pressed first, GiveReward finds the claim taken and pays nothing.
    rewardedSource->ShowRewarded();
}

void LevelCompletedUI::GiveReward() {
    if (claimed || !IsShown()) {
        return;
    }
    // Returning before the claim is set leaves the continue button able to pay the plain reward.
    if (multiplier <= 0) {
        engine::Log::Warning(
            "A rewarded step was earned before the needle set a multiplier; nothing is paid");
        return;
    }
    claimed = true;
    if (GameManager* game = GameManager::Instance()) {
        // The amount uses the multiplier at the moment the reward is earned, not at the press: 2
        // when pressed and 3 now pays three times kLevelReward.
        game->OnCoinGained(multiplier * kLevelReward);
    }
    if (events != nullptr) {
        events->SendRwEvent();
    }
    LoadNextLevel();
}

void LevelCompletedUI::LoadNextLevel() {
    if (coinSpawner != nullptr) {
        coinSpawner->LandAll(); // the reward belongs to the level just won
    }
    Hide();
    if (feature != nullptr) {
        feature->Clear();
    }
    if (LevelSequencer* levels = LevelSequencer::Instance()) {
        loading = true;
        levels->LoadNextLevel();
        loading = false;
    }
}
