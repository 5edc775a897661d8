/*
 * Sells extra time for coins after a failed level, or takes a give-up and reloads. The remote
 * offers are copied in once the splash screen has finished, and the count of give-ups picks one of
 * them, both when the screen opens and again when continue is tapped. That count outlives a retry;
 * a win only marks it through won, and the following OnLevelEnded clears it. Both buttons act only
 * while the screen is shown.
 */
#include "game/ui/LevelFailedUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/buses/InputManager.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/EventDataManager.h"
#include "game/services/RemoteManager.h"

#include <string>

namespace {

// An offer as the screen can sell it: a price below 0 or no seconds to give are refused field by field,
// and the built-in offer's value stands in.
LevelFailedOptions Usable(LevelFailedOptions offer, size_t index) {
    // A price of 0 is accepted, but 0 seconds are not. An offer priced at -5 for 20 seconds keeps
    // its 20 seconds and its failCount and takes only the built-in price.
    if (offer.amountValue < 0) {
        engine::Log::Warning("level_failed_values: failValues[{}].amountValue is {}, expected 0 or more; "
                             "using {}",
                             index, offer.amountValue, LevelFailedUI::kBuiltInOffer.amountValue);
        offer.amountValue = LevelFailedUI::kBuiltInOffer.amountValue;
    }
    if (offer.addTimeValue <= 0) {
        engine::Log::Warning("level_failed_values: failValues[{}].addTimeValue is {}, expected more than 0; "
                             "using {}",
                             index, offer.addTimeValue, LevelFailedUI::kBuiltInOffer.addTimeValue);
        offer.addTimeValue = LevelFailedUI::kBuiltInOffer.addTimeValue;
    }
    return offer;
}

} // namespace

void LevelFailedUI::Awake() {
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    eventBus->Subscribe<GameEvents::OnSplashScreenFinished>(this, &LevelFailedUI::OnSplashScreenFinished);
    eventBus->Subscribe<GameEvents::OnLevelFailed>(this, &LevelFailedUI::OnLevelFailed);
    eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &LevelFailedUI::OnLevelCompleted);
    eventBus->Subscribe<GameEvents::OnLevelEnded>(this, &LevelFailedUI::OnLevelEnded);
}

// The buttons are scene settings, set after the screen is created.
void LevelFailedUI::Start() {
    if (notThanksButton != nullptr) {
        notThanksButton->onClick.AddListener([this] { RetryButtonPressed(); });
    }
    if (continueButton != nullptr) {
        continueButton->onClick.AddListener([this] { ContinueButtonPressed(); });
    }
}

void LevelFailedUI::OnDestroy() {
    // The bus was given this object with each subscription, so each one made in Awake needs its
    // match here, or a later event could reach a destroyed screen.
    eventBus->Unsubscribe<GameEvents::OnSplashScreenFinished>(this, &LevelFailedUI::OnSplashScreenFinished);
    eventBus->Unsubscribe<GameEvents::OnLevelFailed>(this, &LevelFailedUI::OnLevelFailed);
    eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &LevelFailedUI::OnLevelCompleted);
    eventBus->Unsubscribe<GameEvents::OnLevelEnded>(this, &LevelFailedUI::OnLevelEnded);
}

void LevelFailedUI::OnSplashScreenFinished() {
    // With no RemoteManager the offers stay as they are, and GetOption falls back to the built-in
    // one while the list is empty.
    if (const RemoteManager* remote = RemoteManager::Instance()) {
        Initialize(remote->levelFailedData);
    }
}

void LevelFailedUI::Initialize(const LevelFailedValues& values) {
    // Cleared first, so a second call replaces the offers instead of adding to them.
    levelFailedValues.failValues.clear();
    for (size_t i = 0; i < values.failValues.size(); ++i) {
        levelFailedValues.failValues.push_back(Usable(values.failValues[i], i));
    }
    if (levelFailedValues.failValues.empty()) {
        engine::Log::Info("level_failed_values has no offers; the failed screen offers {} coins for {} s",
                          kBuiltInOffer.amountValue, kBuiltInOffer.addTimeValue);
    }
}

LevelFailedOptions LevelFailedUI::GetOption() const {
    const std::vector<LevelFailedOptions>& offers = levelFailedValues.failValues;
    if (offers.empty()) {
        return kBuiltInOffer;
    }
    // The first offer stands even when its own failCount is above the count, so a list that isn't
    // empty always yields one of its entries.
    LevelFailedOptions chosen = offers.front();
    for (const LevelFailedOptions& offer : offers) {
        // A later match replaces an earlier one, so the order of the list decides, not the largest
        // failCount. With failCounts 0, 2, 5 and 3 give-ups, the first two match in turn and the
        // second is taken; 5 is above 3.
        if (offer.failCount <= FailCount()) {
            chosen = offer;
        }
    }
    return chosen;
}

bool LevelFailedUI::IsShown() const {
    // Without a screen this is false, which also turns both button handlers into no-ops.
    return screen != nullptr && screen->activeSelf();
}

void LevelFailedUI::OnLevelFailed() {
    // Continue calls GetOption again rather than keeping this offer, so the price shown and the
    // price charged agree as long as the count and the offers don't change while the screen is
    // open.
    const LevelFailedOptions offer = GetOption();
    if (moneyText != nullptr) {
        moneyText->SetText(std::to_string(offer.amountValue));
    }
    if (infoText != nullptr) {
        infoText->SetText("Get +" + std::to_string(offer.addTimeValue) + " Seconds");
    }
    if (screen != nullptr) {
        screen->SetActive(true);
    }
}

void LevelFailedUI::OnLevelCompleted() {
    won = true;
}

// After a win the count goes back to 0 when the next level starts loading, not at the win itself, so
// that the won level is reported with the give-ups it took.
void LevelFailedUI::OnLevelEnded() {
    // A level that ends without a win leaves the count alone, which lets give-ups add up over
    // several retries.
    if (won) {
        won = false;
        SetFailCount(0);
    }
}

int LevelFailedUI::FailCount() const {
    // Looked up on each call, here and in SetFailCount, so both use the same counter. If a
    // sequencer appears later its own failCount takes over, and ownFailCount is not carried
    // across.
    const LevelSequencer* levels = LevelSequencer::Instance();
    return levels != nullptr ? levels->failCount : ownFailCount;
}

void LevelFailedUI::SetFailCount(int count) {
    if (LevelSequencer* levels = LevelSequencer::Instance()) {
        levels->failCount = count;
    } else {
        ownFailCount = count;
    }
}

void LevelFailedUI::Hide() {
    if (screen != nullptr) {
        screen->SetActive(false);
    }
}

void LevelFailedUI::ContinueButtonPressed() {
    // Hide runs before the time is given, so a second tap on the same showing ends here and is not
    // charged again.
    if (!IsShown()) {
        return;
    }
    const LevelFailedOptions offer = GetOption();
    GameManager* game = GameManager::Instance();
    // When the player cannot pay, nothing is spent and the screen stays open, so continue can be
    // tapped again once there are coins.
    if (game == nullptr || !game->CheckHaveCoin(offer.amountValue)) {
        // Calling an empty std::function throws, hence the test.
        if (OpenStore) {
            OpenStore(false); // not from the HUD: the clock stays as it is
        }
        return;
    }
    game->OnCoinSpent(offer.amountValue);
    eventBus->Fire(GameEvents::OnExtraTimeBougth{});
    if (events != nullptr) {
        events->SendBasicEvent("level_failed_continue_tap");
    }
    Hide();
    game->GiveExtraTime(offer.addTimeValue);
    if (inputManager != nullptr) {
        inputManager->FirstInputSet();
    }
}

void LevelFailedUI::RetryButtonPressed() {
    if (!IsShown()) {
        return;
    }
    eventBus->Fire(GameEvents::OnLevelRetryClicked{});
    // Raised before the load, so the sequencer already holds the new count when it builds the
    // level: a second give-up is loaded with 2, not 1.
    SetFailCount(FailCount() + 1);
    Hide();
    if (LevelSequencer* levels = LevelSequencer::Instance()) {
        levels->LoadNextLevel();
    }
    if (events != nullptr) {
        events->SendBasicEvent("level_failed_retry_tap");
    }
    eventBus->Fire(GameEvents::OnLevelGiveUp{});
}
