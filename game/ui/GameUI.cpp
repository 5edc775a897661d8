/*
 * Runs the in-level HUD: the countdown, the coin and level labels, and the stock, sale and use of
 * two boosters. A loaded level sets the clock but does not start it; after StartTimer(),
 * Countdown() calls Tick(), which redraws the time and announces when it runs out. Added seconds
 * fly to the clock as labels held in flyingLabels and are landed early when the level or the clock
 * is about to end, so that they still count. Initialize() reads the booster counts, and a change
 * to one is followed by redrawing the buttons and saving.
 */
#include "game/ui/GameUI.h"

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
#include "game/flow/LevelPool.h"
#include "game/flow/LevelSequencer.h"
#include "game/passengers/QueueManager.h"
#include "game/services/EventDataManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteManager.h"
#include "game/sound/SoundEffects.h"
#include "game/ui/AddTimeFloatingUI.h"
#include "game/ui/BoosterButtonUI.h"
#include "game/ui/NotificationPopUp.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr glm::vec4 kPulseColor{1.0f, 0.0f, 0.0f, 1.0f};
// These are the keys of the saved counts: under another spelling Initialize() would find nothing
// stored and fall back to the default count.
const char* const kPassangerBoosterKey = "unscrewBoosterCount";
const char* const kFreezeTimeBoosterKey = "FreezeTimeBoosterCount";

int CurrentLevelIndex() {
    LevelSequencer* levels = LevelSequencer::Instance();
    return levels != nullptr ? levels->level : 0;
}

} // namespace

std::string GameUI::TimeText(int t) {
    if (t <= 0) {
        return "0";
    }
    if (t <= 59) {
        return std::to_string(t);
    }
    // whole minutes, hours included: an hour and a minute reads "61:00"
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}

// The size follows the length of the text: 9 takes kLargeFontSize, 59 kFontSize, and 60, which
// reads "01:00", kSmallFontSize.
float GameUI::TimeFontSize(int t) {
    if (t <= 9) {
        return kLargeFontSize;
    }
    return t <= 59 ? kFontSize : kSmallFontSize;
}

void GameUI::Awake() {
    if (!RegisterInScene()) {
        return;
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &GameUI::OnLevelLoaded);
    // Both outcomes share the handler OnLevelEnded(), while the event of that same name goes to
    // OnNextLevelLoading().
    _eventBus->Subscribe<GameEvents::OnLevelFailed>(this, &GameUI::OnLevelEnded);
    _eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &GameUI::OnLevelEnded);
    _eventBus->Subscribe<GameEvents::OnLevelEnded>(this, &GameUI::OnNextLevelLoading);
    _eventBus->Subscribe<GameEvents::OnSplashScreenFinished>(this, &GameUI::OnSplashScreenFinished);
    _eventBus->Subscribe<GameEvents::OnCoinChanged>(this, &GameUI::OnCoinChanged);
    BindButtons();
    Initialize();
}

void GameUI::BindButtons() {
    auto bind = [this](engine::Button* button, std::function<void()> handler) {
        if (button != nullptr) {
            // The id is kept with its button because the handlers capture this: OnDestroy() must
            // take each one off again, or a click could reach a destroyed HUD.
            listeners.emplace_back(button, button->onClick.AddListener(std::move(handler)));
        }
    };
    bind(retryButton, [this] { OnLevelRetryClicked(); });
    bind(FreezeTimeBoosterButton, [this] { FreezeTimeBoosterClicked(); });
    bind(FreezeTimeBoosterBuyButton, [this] { BuyFreezeTimeBoosterClicked(); });
    bind(PassangerBoosterButton, [this] { PassangerBoosterClicked(); });
    bind(PassangerBoosterBuyButton, [this] { BuyPassangerBoosterClicked(); });
}

void GameUI::OnSplashScreenFinished() {
    Initialize();
}

void GameUI::OnCoinChanged(const GameEvents::OnCoinChanged& changed) {
    if (coinText != nullptr) {
        coinText->SetText(std::to_string(changed.coin));
    }
}

void GameUI::Initialize() {
    PassangerBoosterCount = Save().GetInt(kPassangerBoosterKey, kDefaultBoosterCount);
    FreezeTimeBoosterCount = Save().GetInt(kFreezeTimeBoosterKey, kDefaultBoosterCount);
    // a price missing from the configuration, or below 1, would make a booster free or pay the player
    if (const RemoteManager* remote = RemoteManager::Instance()) {
        PassangerBoosterPrice = std::max(1, remote->PassangerBoosterPrice);
        FreezeTimeBoosterPrice = std::max(1, remote->FreezeTimeBoosterValue);
    }
    SetBoosterButtons();
    SetBoosterPriceText();
}

engine::KeyValueStore& GameUI::Save() {
    return store != nullptr ? *store : memoryStore;
}

void GameUI::OnDestroy() {
    if (_eventBus == nullptr) {
        return; // a second one, removed before it subscribed
    }
    _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &GameUI::OnLevelLoaded);
    _eventBus->Unsubscribe<GameEvents::OnLevelFailed>(this, &GameUI::OnLevelEnded);
    _eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &GameUI::OnLevelEnded);
    _eventBus->Unsubscribe<GameEvents::OnLevelEnded>(this, &GameUI::OnNextLevelLoading);
    _eventBus->Unsubscribe<GameEvents::OnSplashScreenFinished>(this, &GameUI::OnSplashScreenFinished);
    _eventBus->Unsubscribe<GameEvents::OnCoinChanged>(this, &GameUI::OnCoinChanged);
    for (auto& [button, id] : listeners) {
        button->onClick.RemoveListener(id);
    }
    *alive = false;
    if (timeText != nullptr) {
        engine::Tweens::Kill(timeText);
    }
}

void GameUI::OnDisable() {
    isNotificationFeedbackContinue = false; // its routine stopped with the HUD; the next request shows
}

void GameUI::OnLevelLoaded(const GameEvents::OnLevelLoaded& loaded) {
    isLevelCompleted = false;
    isTimeOver = false;
    if (levelText != nullptr) {
        levelText->SetText("Level " + std::to_string(loaded.level + 1));
    }
    time = initialTime = loaded.time;
    SetFill(1.0f, false);
    SetTimeText(time);
    // the countdown waits for the level's first accepted press (the drag input starts it)
    SetDifficultyStyle(loaded.difficulty);
}

void GameUI::OnLevelEnded() {
    LandPendingSeconds(); // paid for in this level: they count in it
    // From here StartTimer() refuses, until a new level loads or GiveExtraTime() revives this one.
    isLevelCompleted = true;
    StopTimer();
}

void GameUI::OnNextLevelLoading() {
    LandPendingSeconds(); // the labels go back to the pool with the level; their seconds stay in it
}

void GameUI::StartTimer() {
    // A running countdown is left alone: a second routine beside it would take off two seconds
    // where one is due.
    if (countdown.IsRunning() || time <= 0 || isLevelCompleted) {
        return;
    }
    countdown = StartRoutine(Countdown());
}

void GameUI::StopTimer() {
    // time is kept, so StartTimer() goes on from the same figure; the tick that was under way is
    // waited again in full.
    if (countdown.IsRunning()) {
        StopRoutine(countdown);
    }
    countdown = {};
}

engine::Routine GameUI::Countdown() {
    SetTimeText(time);
    while (time > 0) {
        co_await BetterWaitForSeconds::Wait(kTickSeconds);
        Tick();
    }
}

void GameUI::Tick() {
    if (time <= 1) {
        // With 1 left and a label worth 10 on its way, time goes to 11 and then 10, and the level
        // goes on instead of ending.
        LandPendingSeconds(); // seconds paid for count before the clock runs out
    }
    time -= 1;
    // The bar shows the share of the level's starting time: 45 left of 60 gives 0.75. The glide
    // lasts one tick, so one glide joins the next.
    SetFill(initialTime > 0 ? static_cast<float>(time) / initialTime : 0.0f, true);
    SetTimeText(time);
    // The buttons bump at 10 and on each tick from 5 down to 0; the ticking sound leaves out 0.
    if (time == 10) {
        BoosterButtonBumpEffect(kTenSecondsBump);
    }
    if (time > 0 && time <= kTickingSeconds) {
        SoundEffects::Play(GameSound::ClockTick);
    }
    if (time <= 5) {
        BoosterButtonBumpEffect(kLastSecondsBump);
    }
    if (time <= 0) {
        // All of this is settled before the event: listeners find time at 0, isTimeOver set and
        // the countdown handle empty.
        time = 0;
        countdown = {};
        isTimeOver = true;
        _eventBus->Fire(GameEvents::OnTimeOver{});
    }
}

void GameUI::SetTimeText(int t) {
    if (timeText == nullptr) {
        return;
    }
    timeText->SetText(TimeText(t));
    timeText->fontSize = TimeFontSize(t);
    if (t > 9) {
        return;
    }
    engine::Tweens::Kill(timeText, true); // the last pulse ends where it started
    engine::Transform& shown = timeText->transform();
    // Two yoyo loops make one trip out and back. Both tweens take timeText as target, so a single
    // Kill(timeText), above or in OnDestroy(), ends the scaling and the colour together.
    engine::Tweens::Scale(shown, kPulseScale, kPulseSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(timeText);
    engine::Text* text = timeText;
    engine::Tweens::ToColor([text] { return text->color(); },
                            [text](const glm::vec4& color) { text->SetColor(color); }, kPulseColor,
                            kPulseSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(timeText);
}

void GameUI::BoosterButtonBumpEffect(float factor) {
    for (engine::Button* button : {FreezeTimeBoosterButton, PassangerBoosterButton}) {
        if (button == nullptr) {
            continue;
        }
        engine::Transform& shape = button->transform();
        engine::Tweens::Kill(&shape, true); // a bump still under way ends at the scale it started from
        // The bump is relative to the button's own scale: laid out at 0.8, a factor of 1.5 takes
        // it to 1.2 and back. Measured in mid-bump, the scale would drift from call to call.
        engine::Tweens::Scale(shape, shape.localScale() * factor, kBumpSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
}

void GameUI::SetFill(float amount, bool animate) {
    if (timerFillImage == nullptr) {
        return;
    }
    // A glide still running would overwrite the amount set below.
    engine::Tweens::Kill(timerFillImage);
    if (animate) {
        engine::Tweens::Fill(*timerFillImage, amount, kTickSeconds).SetEase(engine::Ease::Linear);
    } else {
        timerFillImage->SetFillAmount(amount);
    }
}

void GameUI::GiveExtraTime(int i) {
    if (i <= 0) {
        engine::Log::Warning("Extra time of {} s gives no time; the clock stays as it is", i);
        return;
    }
    // This replaces the time, unlike AddExtraTime(): with 3 left, 30 gives 30 and not 33. Both
    // flags are cleared before StartTimer(), which refuses a completed level.
    time = i;
    isLevelCompleted = false;
    isTimeOver = false;
    SetFill(initialTime > 0 ? static_cast<float>(time) / initialTime : 0.0f, true);
    SetTimeText(time);
    StartTimer();
}

void GameUI::SetInlineCount(int count) {
    if (inlineText != nullptr) {
        inlineText->SetText(std::to_string(count) + " in Line");
    }
}

void GameUI::OnLevelRetryClicked() {
    if (isLevelCompleted) {
        return;
    }
    _eventBus->Fire(GameEvents::OnLevelRetryClicked{});
    LevelSequencer* levels = LevelSequencer::Instance();
    if (events != nullptr) {
        // Reported before the load, since a loaded level overwrites time and the report carries
        // what was left in the abandoned one.
        events->SendLevelAbandonedEvent(CurrentLevelIndex() + 1, levels ? levels->failCount : 0, time);
    }
    if (levels != nullptr) {
        levels->LoadNextLevel();
    }
}

void GameUI::SetBoosterButtons() {
    struct Booster {
        int count;
        engine::Button* use;
        engine::Button* buy;
        engine::GameObject* badge;
        engine::Text* countText;
    };
    // Both boosters follow one rule: with stock left the count badge shows and the use button
    // works; at 0 the use button goes dead and the buy button appears.
    for (const Booster& booster :
         {Booster{PassangerBoosterCount, PassangerBoosterButton, PassangerBoosterBuyButton,
                  PassangerBoosterCountObject, PassangerBoosterCountText},
          Booster{FreezeTimeBoosterCount, FreezeTimeBoosterButton, FreezeTimeBoosterBuyButton,
                  FreezeTimeBoosterCountObject, FreezeTimeBoosterCountText}}) {
        if (booster.buy != nullptr) {
            booster.buy->gameObject().SetActive(booster.count <= 0);
        }
        if (booster.badge != nullptr) {
            booster.badge->SetActive(booster.count > 0);
        }
        if (booster.use != nullptr) {
            booster.use->interactable = booster.count > 0;
        }
        if (booster.countText != nullptr) {
            booster.countText->SetText(std::to_string(booster.count));
        }
    }
}

void GameUI::SetBoosterPriceText() {
    if (PassangerBoosterBuyPriceText != nullptr) {
        PassangerBoosterBuyPriceText->SetText(std::to_string(PassangerBoosterPrice));
    }
    if (FreezeTimeBoosterBuyPriceText != nullptr) {
        FreezeTimeBoosterBuyPriceText->SetText(std::to_string(FreezeTimeBoosterPrice));
    }
}

void GameUI::SaveBoosters() {
    Save().SetInt(kPassangerBoosterKey, PassangerBoosterCount);
    Save().SetInt(kFreezeTimeBoosterKey, FreezeTimeBoosterCount);
}

namespace {

// A stock never goes down by a grant and stops at the largest int.
int AddToStock(int stock, int i) {
    // Added as long long, so INT_MAX + 1 is a valid sum to cut back down; a grant of -2 counts as
    // 0 and leaves a stock of 3 at 3.
    return static_cast<int>(std::min<long long>(static_cast<long long>(stock) + std::max(0, i), INT_MAX));
}

} // namespace

void GameUI::AddPassangerBooster(int i) {
    PassangerBoosterCount = AddToStock(PassangerBoosterCount, i);
    SetBoosterButtons();
    SaveBoosters();
}

void GameUI::AddFreezeTimeBooster(int i) {
    FreezeTimeBoosterCount = AddToStock(FreezeTimeBoosterCount, i);
    SetBoosterButtons();
    SaveBoosters();
}

void GameUI::ShowNotification(const std::string& text, bool isPersistent) {
    if (notificationPopUp != nullptr) {
        notificationPopUp->Show(text, isPersistent);
    }
}

void GameUI::HideNotificationPopUp() {
    if (notificationPopUp != nullptr) {
        notificationPopUp->Hide();
    }
}

// True only once the coins are taken. A refusal, or no GameManager, stops the clock and offers the
// store, and the caller drops the booster.
bool GameUI::Pay(int price) {
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->OnCoinSpent(price)) {
        SoundEffects::Play(GameSound::Purchase);
        return true;
    }
    StopTimer();
    if (OpenStore) {
        OpenStore(); // closing it starts the clock again
    } else {
        engine::Log::Info("Not enough coins for a booster ({}); there is no store to open", price);
        StartTimer();
    }
    return false;
}

void GameUI::FreezeTimeBoosterClicked() {
    if (TimeBooster == nullptr || !TimeBooster->IsUnlocked() || !CanUseBoosters() ||
        FreezeTimeBoosterCount <= 0) {
        return;
    }
    UseFreezeTime();
}

// Takes one from the stock without checking it: callers make sure that one is there, by the count
// or by a purchase just made.
void GameUI::UseFreezeTime() {
    if (RemoteConfig::TimeBoosterSeconds <= 0) {
        engine::Log::Warning(
            "time_booster_seconds is {}: the freeze-time booster would add nothing; not used",
            RemoteConfig::TimeBoosterSeconds);
        return;
    }
    const glm::vec3 from = FreezeTimeBoosterButton != nullptr
                               ? FreezeTimeBoosterButton->transform().position()
                               : glm::vec3(0.0f);
    // The clock is not held: the booster adds seconds, which count once their label lands, or at
    // once if no label can fly.
    AddTimeWithFloating({from.x, from.y}, RemoteConfig::TimeBoosterSeconds);
    SoundEffects::Play(GameSound::FreezeTimeBooster);
    FreezeTimeBoosterCount -= 1;
    SetBoosterButtons();
    SaveBoosters();
}

void GameUI::BuyFreezeTimeBoosterClicked() {
    if (TimeBooster == nullptr || !TimeBooster->IsUnlocked() || !CanUseBoosters()) {
        return;
    }
    if (RemoteConfig::TimeBoosterSeconds <= 0) {
        UseFreezeTime(); // refused with its warning, before any coin is taken
        return;
    }
    if (!Pay(FreezeTimeBoosterPrice)) {
        return;
    }
    // The bought one enters the stock and UseFreezeTime() takes it out again: a stock of 0 goes to
    // 1 and back to 0.
    FreezeTimeBoosterCount += 1;
    SetBoosterButtons();
    SaveBoosters();
    UseFreezeTime();
}

// Spends one from the stock or, with none left, its price, and keeps the charge only when the
// queue reports that the booster was used. The two queue flags keep a press out while an operation
// or a booster is under way.
engine::Task<> GameUI::PassangerBoosterClicked() {
    QueueManager* queues = QueueManager::Instance();
    if (PassangerBooster == nullptr || !PassangerBooster->IsUnlocked() || !CanUseBoosters() ||
        queues == nullptr || queues->isPassangerOperationContinue || queues->isBoosterRunning) {
        co_return;
    }
    // an empty stock is paid before the booster acts, while the balance is known to cover it, and given
    // back if it sends nobody
    const bool paid = PassangerBoosterCount <= 0;
    // A copy, because Initialize() can change the price during the wait below and the refund has
    // to match what was paid.
    const int price = PassangerBoosterPrice;
    if (paid && !Pay(price)) {
        co_return;
    }
    // This object may be destroyed during the wait. The copied pointer keeps the flag itself
    // alive, and OnDestroy() sets it to false, so the check after the wait touches no member of a
    // dead HUD.
    const std::shared_ptr<bool> stillHere = alive;
    const bool used = co_await queues->PassangerBoosterClicked();
    if (!*stillHere) {
        co_return;
    }
    // The stock has not been touched yet, so only coins need to go back.
    if (!used) {
        if (paid) {
            if (GameManager* manager = GameManager::Instance()) {
                manager->OnCoinGained(price);
            }
        }
        co_return;
    }
    // A paid use was never in the stock, so a count of 0 stays 0 and does not become -1.
    if (!paid) {
        PassangerBoosterCount -= 1;
    }
    SetBoosterButtons();
    if (events != nullptr) {
        events->PassengerBoosterEvent(CurrentLevelIndex() + 1, 0);
    }
    SaveBoosters();
}

void GameUI::BuyPassangerBoosterClicked() {
    const QueueManager* queues = QueueManager::Instance();
    if (PassangerBooster == nullptr || !PassangerBooster->IsUnlocked() || !CanUseBoosters() ||
        queues == nullptr || queues->isPassangerOperationContinue || queues->isBoosterRunning) {
        return;
    }
    // The payment happens inside, where a stock of 0 means paying; SetBoosterButtons() shows the
    // buy button only in that case.
    PassangerBoosterClicked();
}

void GameUI::AddTimeWithFloating(glm::vec2 screenPos, int seconds) {
    engine::RectTransform* landing =
        timeBadge != nullptr ? timeBadge->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Without a label prefab or a place to land, the seconds are added at once, so they are not
    // lost with the animation.
    if (addTimeFloatingPf == nullptr || landing == nullptr) {
        AddExtraTime(seconds);
        return;
    }
    engine::GameObject& object = LevelPool::Spawn(*addTimeFloatingPf, {screenPos.x, screenPos.y, 0.0f},
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    AddTimeFloatingUI* label = object.GetComponent<AddTimeFloatingUI>();
    if (label == nullptr) {
        LevelPool::Despawn(object);
        AddExtraTime(seconds);
        return;
    }
    flyingLabels.push_back(label);
    label->Show(seconds, *landing, [this, label](int landed) {
        // Off the list before the seconds are added, so PendingSeconds() does not count them on
        // top of time.
        std::erase(flyingLabels, label);
        AddExtraTime(landed);
    });
}

void GameUI::AddExtraTime(int seconds) {
    // initialTime stays as it is, and the bar follows with the next tick.
    time += seconds;
    SetTimeText(time);
}

int GameUI::PendingSeconds() const {
    int seconds = 0;
    for (const AddTimeFloatingUI* label : flyingLabels) {
        seconds += label->InFlight() ? label->ShownSeconds() : 0;
    }
    return seconds;
}

void GameUI::LandPendingSeconds() {
    // Landing a label runs the handler given in AddTimeWithFloating(), which erases it from
    // flyingLabels; looping over a copy keeps the iterators valid.
    const std::vector<AddTimeFloatingUI*> flying = flyingLabels;
    for (AddTimeFloatingUI* label : flying) {
        label->Land();
    }
    flyingLabels.clear();
}
