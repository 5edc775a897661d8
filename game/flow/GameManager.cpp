/*
 * Turns events from the bus into changes of coins, drag input and saved progress. Initialize, run
 * when the splash screen ends, overwrites the balance in memory with the saved one. Later coin
 * changes are saved first and then announced, except that coins held back in unshownCoin are
 * announced one by one as they land. levelWon links the level events to the coins: it decides
 * whether combo coins can still be taken back.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/buses/InputManager.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/Run.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/EventDataManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <climits>

namespace {

const char* const kCoinKey = "Coin";
const char* const kLevelKey = "Level";
const char* const kComboCoinKey = "ComboCoin";
constexpr int kTweenCapacity = 1500;
constexpr int kSequenceCapacity = 150;

int Attempts() {
    LevelSequencer* levels = LevelSequencer::Instance();
    return levels != nullptr ? levels->failCount : 0;
}

int SecondsLeft() {
    GameUI* hud = GameUI::Instance();
    return hud != nullptr ? hud->time : 0;
}

// The sequencer's level counts from 0 and reports count from 1, so level 0 is reported as 1.
int CurrentLevelNumber() {
    LevelSequencer* levels = LevelSequencer::Instance();
    return (levels != nullptr ? levels->level : 0) + 1;
}

} // namespace

void GameManager::Awake() {
    if (!RegisterInScene()) {
        return;
    }
    // Resolve throws when there is no bus, so the bus must be registered before this Awake runs.
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &GameManager::OnLevelLoaded);
    _eventBus->Subscribe<GameEvents::OnLevelEnded>(this, &GameManager::OnLevelEnded);
    _eventBus->Subscribe<GameEvents::OnItemClicked>(this, &GameManager::OnItemClicked);
    _eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &GameManager::OnLevelCompleted);
    _eventBus->Subscribe<GameEvents::OnLevelFailed>(this, &GameManager::OnLevelFailed);
    _eventBus->Subscribe<GameEvents::OnSplashScreenFinished>(this, &GameManager::OnSplashScreenFinished);
}

// The bus outlives the scene, so a game manager that goes must not stay subscribed.
void GameManager::OnDestroy() {
    if (_eventBus == nullptr) {
        return; // a second one, removed before it subscribed
    }
    _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &GameManager::OnLevelLoaded);
    _eventBus->Unsubscribe<GameEvents::OnLevelEnded>(this, &GameManager::OnLevelEnded);
    _eventBus->Unsubscribe<GameEvents::OnItemClicked>(this, &GameManager::OnItemClicked);
    _eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &GameManager::OnLevelCompleted);
    _eventBus->Unsubscribe<GameEvents::OnLevelFailed>(this, &GameManager::OnLevelFailed);
    _eventBus->Unsubscribe<GameEvents::OnSplashScreenFinished>(this, &GameManager::OnSplashScreenFinished);
    // The pending callback holds this object's pointer and must not fire once it is gone.
    if (coinNews) {
        coinNews->abort = true;
    }
}

void GameManager::OnSplashScreenFinished(const GameEvents::OnSplashScreenFinished&) {
    Initialize();
}

void GameManager::Initialize() {
    // the window keeps the screen awake, runs without vertical sync and paces frames at 60 per second
    engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
    int saved = Save().GetInt(kCoinKey, 0);
    if (saved < 0) {
        engine::Log::Warning("The saved coin balance {} is below 0; starting from 0", saved);
        saved = 0;
    }
    coin = saved;
    unshownCoin = 0;
    comboCoin = std::max(0, Save().GetInt(kComboCoinKey, 0));
    // A win and a level load both set the provisional count to 0, so a count above 0 here comes
    // from a level that was neither won nor replaced. With 120 coins saved, 20 of them
    // provisional, the game starts with 100.
    if (comboCoin > 0) {
        engine::Log::Info("The combo coins of a level left unfinished are taken back: {}", comboCoin);
        TakeBackComboCoins();
    }
    // The callback reads the balance when it fires, so a change made during the delay is included.
    coinNews = Run::After(kFirstCoinNewsDelay, [this] { _eventBus->Fire(GameEvents::OnCoinChanged(coin)); });
    if (events != nullptr) {
        events->SendGameStartedEvent();
    }
}

void GameManager::OnCoinGained(int i) {
    if (i < 0) {
        engine::Log::Warning("A gain of {} coins is refused: a gain is never negative", i);
        return;
    }
    // Widened before adding, so that the sum cannot overflow an int before SetCoins clamps it.
    SetCoins(static_cast<long long>(coin) + i);
}

void GameManager::OnCoinGainedUnshown(int i) {
    if (i < 0) {
        engine::Log::Warning("A gain of {} coins is refused: a gain is never negative", i);
        return;
    }
    const int before = coin;
    coin = static_cast<int>(std::min<long long>(static_cast<long long>(coin) + i, INT_MAX));
    // Counts what was really added: 5 below the largest int, a gain of 10 holds back only 5, and
    // the shown balance still matches.
    unshownCoin += coin - before;
    SaveCoins();
}

void GameManager::ShowLandedCoin() {
    if (unshownCoin == 0) {
        return;
    }
    // With 100 coins and 3 gained unshown, the balance is 103 at once while the counter goes 100,
    // 101, 102, 103 over three calls.
    --unshownCoin;
    _eventBus->Fire(GameEvents::OnCoinChanged(ShownCoin()));
}

bool GameManager::OnCoinSpent(int i) {
    if (i < 0) {
        engine::Log::Warning("A payment of {} coins is refused: a payment is never negative", i);
        return false;
    }
    if (static_cast<long long>(coin) - i < 0) {
        return false;
    }
    SetCoins(static_cast<long long>(coin) - i);
    return true;
}

void GameManager::OnComboCoinGained(int i) {
    if (i <= 0) {
        return;
    }
    // After a win the coins are the player's for good; counting them here would let a later
    // take-back remove them. The count changes before SetCoins, so that one write saves both.
    if (!levelWon) {
        comboCoin = static_cast<int>(std::min<long long>(static_cast<long long>(comboCoin) + i, INT_MAX));
    }
    SetCoins(static_cast<long long>(coin) + i);
}

void GameManager::TakeBackComboCoins() {
    // Some of the coins may have been spent since: with 80 provisional and a balance of 50, only
    // 50 are taken.
    int taken = std::min(comboCoin, coin);
    // Cleared before SetCoins, whose save then holds the lower balance and the 0 together.
    comboCoin = 0;
    SetCoins(static_cast<long long>(coin) - taken);
}

void GameManager::SetCoins(long long balance) {
    coin = static_cast<int>(std::clamp(balance, 0LL, static_cast<long long>(INT_MAX)));
    // Keeps the shown balance from going below 0: with 10 coins, 8 of them held back, paying 7
    // leaves 3 coins and 3 held back, so 0 is shown.
    unshownCoin = std::min(unshownCoin, coin);
    SaveCoins();
    _eventBus->Fire(GameEvents::OnCoinChanged(ShownCoin()));
}

void GameManager::SetComboCoin(int provisional) {
    if (comboCoin != provisional) {
        comboCoin = provisional;
        SaveCoins();
    }
}

// The balance and the provisional combo coins go into the save together, so that no kill between two
// writes can keep coins that a take-back at the next start would then miss.
void GameManager::SaveCoins() {
    // The combo key is first written when there is something to record. Once it exists, a 0 must
    // be written too, or the old count would be taken back at the next start.
    if (comboCoin == 0 && !Save().HasKey(kComboCoinKey)) {
        Save().SetInt(kCoinKey, coin);
        return;
    }
    Save().SetInts({{kCoinKey, coin}, {kComboCoinKey, comboCoin}});
}

void GameManager::SetInputManager(bool boolean) {
    if (inputManager != nullptr) {
        inputManager->SetEnabled(boolean);
    }
}

void GameManager::GiveExtraTime(int i) {
    if (GameUI* hud = GameUI::Instance()) {
        hud->GiveExtraTime(i);
    }
    SetInputManager(true);
}

void GameManager::SkipLevel() {
    // Calls the win handler directly instead of firing the event, so this line does not tell other
    // subscribers of a win.
    OnLevelCompleted();
    if (LevelSequencer* levels = LevelSequencer::Instance()) {
        levels->LoadNextLevel();
    }
}

void GameManager::UndoLevel() {
    if (LevelSequencer* levels = LevelSequencer::Instance()) {
        levels->LoadPreviousLevel();
    }
}

void GameManager::OnLevelCompleted() {
    if (events != nullptr) {
        events->SendLevelCompletedEvent(CurrentLevelNumber(), Attempts(), SecondsLeft());
    }
    StartDriveOff();
    levelWon = true;
    SetComboCoin(0); // a won level keeps its combo coins
    // A missing key counts as 0, so the first win saves 1.
    Save().SetInt(kLevelKey, Save().GetInt(kLevelKey, 0) + 1);
    SetInputManager(false);
}

void GameManager::OnLevelFailed(const GameEvents::OnLevelFailed&) {
    if (events != nullptr) {
        events->SendLevelFailedEvent(CurrentLevelNumber(), Attempts());
    }
    engine::Log::Info("OnLevelFailed");
}

void GameManager::OnLevelLoaded() {
    levelWon = false;
    // Combo coins still counted at this point become permanent, so a retry has to call
    // TakeBackComboCoins before the level loads.
    SetComboCoin(0);
    SetInputManager(true);
    // Ends the drive-off of the level before, which would otherwise run on into the new one.
    if (driveOff.IsRunning()) {
        StopRoutine(driveOff);
    }
}

void GameManager::StartDriveOff() {
    if (LevelManager* levels = LevelManager::Instance()) {
        driveOff = StartRoutine(levels->LevelCompletedCarEffect());
    }
}

void GameManager::Update() {
    if (!debugShortcuts) {
        return;
    }
    const engine::Input& input = engine::Runtime::Current().input();
    if (input.GetKeyDown(engine::Key::M)) {
        OnCoinGained(kDebugCoins);
    }
    // M works on any screen; the keys below act on a level and need one under way.
    if (!IsLevelPlayed()) {
        return;
    }
    if (input.GetKeyDown(engine::Key::F)) {
        StartDriveOff();
    }
    if (input.GetKeyDown(engine::Key::N)) {
        SkipLevel();
    }
    if (input.GetKeyDown(engine::Key::B)) {
        UndoLevel();
    }
}

bool GameManager::IsLevelPlayed() const {
    // Behind the main menu or the store a level built now would take input the screen does not give; after
    // a win, the drive-off and the completed screen move the game on already.
    const UIManager* screens = UIManager::Instance();
    // Without a UIManager no menu or store can cover the level, so only a win counts.
    return !levelWon && (screens == nullptr || (!screens->IsMainMenuShown() && !screens->IsStoreOpen()));
}

engine::KeyValueStore& GameManager::Save() {
    // Without a store, progress lasts only as long as this component.
    return store != nullptr ? *store : memoryStore;
}
