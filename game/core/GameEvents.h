#pragma once

#include "game/core/IEvent.h"

// Payload types owned by other parts of the game; events carry them by pointer.
class Bus;
class ComboCountController;
struct FeatureData;
struct Product;

// Every game-flow event sent over the EventBus. A namespace rather than a class, so that a header can
// forward-declare only the events it handles. Events without fields are fired as their default value.
namespace GameEvents {

// A feature has been reached on the level-completed screen's progress bar.
struct OnFeatureUnlocked : IEvent {
    OnFeatureUnlocked() = default;
    explicit OnFeatureUnlocked(const FeatureData* feature) : Feature(feature) {}
    const FeatureData* Feature = nullptr;
};

// A bus drag has started.
struct OnItemClicked : IEvent {};

// Waiting passengers should look for buses again: after a release (with the bus), or after a tunnel,
// a double-decker or the passenger booster changed the lot (Bus may be null).
struct OnItemUnclicked : IEvent {
    OnItemUnclicked() = default;
    explicit OnItemUnclicked(::Bus* bus) : Bus(bus) {}
    ::Bus* Bus = nullptr;
};

// The loading sequence has finished; fired once per start, before the first level loads.
struct OnSplashScreenFinished : IEvent {};

// The tutorial has closed.
struct OnTutorialClosed : IEvent {};

// The level clock has reached zero.
struct OnTimeOver : IEvent {};

// The passenger who empties the last queue has arrived.
struct OnLevelCompleted : IEvent {};

// The clock ran out while passengers still wait.
struct OnLevelFailed : IEvent {};

// Extra time was bought on the failed screen; play goes on.
struct OnExtraTimeBougth : IEvent {};

// The player gave up on the failed screen; fired after the level is loaded again.
struct OnLevelGiveUp : IEvent {};

// A level load has started; the old level is still in place.
struct OnLevelEnded : IEvent {};

// A level has been built.
struct OnLevelLoaded : IEvent {
    OnLevelLoaded() = default;
    OnLevelLoaded(int level, int time, int difficulty) : level(level), time(time), difficulty(difficulty) {}
    int level = 0;      // 0-based level index
    int time = 0;       // time limit, seconds
    int difficulty = 0; // 0 normal, 1 hard, 2 impossible
};

// The player asked to play the level again; a load follows.
struct OnLevelRetryClicked : IEvent {};

// The coin balance has changed.
struct OnCoinChanged : IEvent {
    OnCoinChanged() = default;
    explicit OnCoinChanged(int coin) : coin(coin) {}
    int coin = 0; // the new balance
};

// A stage has started.
struct OnLevelStarted : IEvent {
    OnLevelStarted() = default;
    OnLevelStarted(int numberOfStage, int difficulty)
        : numberOfStage(numberOfStage), difficulty(difficulty) {}
    int numberOfStage = 0;
    int difficulty = 0;
};

// A combo has grown by one step.
struct OnComboCompleted : IEvent {
    OnComboCompleted() = default;
    OnComboCompleted(int comboCount, ComboCountController* comboCountController)
        : comboCount(comboCount), comboCountController(comboCountController) {}
    int comboCount = 0;
    ComboCountController* comboCountController = nullptr;
};

// The current combo is over and pays its coins.
struct OnComboEnded : IEvent {};

// The combo feature is ready.
struct OnComboFeatureInitialized : IEvent {};

// A bus has taken its last passenger.
struct OnBusFilled : IEvent {};

// A dragged bus has been released; first news of the drop.
struct OnBusNodeChange : IEvent {};

// A purchase has completed.
struct OnPurchaseComplete : IEvent {
    OnPurchaseComplete() = default;
    explicit OnPurchaseComplete(const ::Product* product) : Product(product) {}
    const ::Product* Product = nullptr;
};

} // namespace GameEvents
