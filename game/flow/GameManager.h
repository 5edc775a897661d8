#pragma once

#include "engine/async/Routine.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SceneSingleton.h"

#include <functional>
#include <memory>

class EventBus;
class EventDataManager;
class Run;
class InputManager;
namespace GameEvents {
struct OnLevelFailed;
struct OnSplashScreenFinished;
} // namespace GameEvents

// Applies the start-up settings, keeps the coin balance (the only place coins are added or spent) and
// reacts to the end of a level: a win reports it, starts the drive-off and advances the saved index "Level";
// a failure reports it. The drag input is off from a win until the next level is loaded.
class GameManager : public SceneSingleton<GameManager> {
public:
    // --- scene settings ---
    InputManager* inputManager = nullptr;   // the drag input, enabled and disabled as a whole
    engine::KeyValueStore* store = nullptr; // the player's save; unset: a store in memory
    EventDataManager* events = nullptr;     // where the game's start and the levels' ends are reported;
                                            // unset: nowhere
    // M, F, N and B work (the game was started with --debug); F, N and B only while a level is played.
    bool debugShortcuts = false;

    static constexpr float kFirstCoinNewsDelay = 0.25f; // seconds of game time after the splash screen
    static constexpr int kDebugCoins = 99999;           // what M adds

    int coin = 0; // the balance; read directly by the screens that test whether the player can pay
    // Combo coins credited in the level being played: provisional until the level is won, taken back when
    // it is retried. Saved with the balance in one write, so a game killed mid-level gives them back at
    // its next start.
    int comboCoin = 0;

    // Adds i coins, saves the balance and fires OnCoinChanged. The balance stops at the largest int; a
    // negative i is refused (logged).
    void OnCoinGained(int i);
    // Adds i coins and saves the balance now, while the coin news holds them back until each one is shown
    // landing (ShowLandedCoin): what is saved never waits for an animation.
    void OnCoinGainedUnshown(int i);
    // One held-back coin has landed on the counter: the news shows it. Nothing when none is held back.
    void ShowLandedCoin();
    // The balance as the counters show it: less the coins still held back.
    int ShownCoin() const { return coin - unshownCoin; }
    // Takes i coins when the balance suffices (as a gain) and says whether it did; otherwise, or for a
    // negative i, nothing happens at all.
    bool OnCoinSpent(int i);
    bool CheckHaveCoin(int i) const { return coin >= i; }
    // Adds i combo coins as a gain; until the level is won they also count as provisional.
    void OnComboCoinGained(int i);
    // Takes back the provisional combo coins, never more than the balance, and forgets them.
    void TakeBackComboCoins();
    // Enables or disables the drag input component.
    void SetInputManager(bool boolean);
    // Gives the HUD i seconds, then enables the drag input (extra time bought on the failed screen).
    void GiveExtraTime(int i);
    // Counts the level as won and builds the next one at once.
    void SkipLevel();
    // Builds the previous level.
    void UndoLevel();
    // The start-up settings: tween capacity, the saved balance (announced 0.25 s later), the game-start
    // event. Run when the splash screen has finished.
    void Initialize();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded();
    void OnLevelEnded() {}
    void OnItemClicked() {}
    void OnLevelCompleted();
    void OnLevelFailed(const GameEvents::OnLevelFailed&);
    void OnSplashScreenFinished(const GameEvents::OnSplashScreenFinished&);
    void StartDriveOff();
    // A level is on screen and under way: not won, nor behind the main menu or the store.
    bool IsLevelPlayed() const;
    void SetCoins(long long balance);
    void SetComboCoin(int provisional);
    void SaveCoins();
    engine::KeyValueStore& Save();

    EventBus* _eventBus = nullptr;
    engine::RoutineHandle driveOff; // the drive-off of the last won level
    bool levelWon = false;          // from a win to the next load: combo coins are no longer provisional
    int unshownCoin = 0;            // credited and saved, not yet shown landing
    std::shared_ptr<Run> coinNews;  // the first OnCoinChanged, still to come
    engine::KeyValueStore memoryStore;
};
