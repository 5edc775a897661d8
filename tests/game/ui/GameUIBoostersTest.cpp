/*
 * Presses the booster buttons of the HUD in a headless game and checks stock, coins, clock and
 * queues afterwards. The layouts are chosen so that the level does not end by itself: either
 * nobody can board or the head of the queue is blocked. The HUD and the game manager are pointed
 * at one key-value store owned by the fixture, so stocks can be set from outside and read back. A
 * freeze-time booster pays out only when its label lands, and a passenger booster runs for some
 * seconds, so the checks depend on how much game time has passed since the press. The booster's
 * seconds are static in RemoteConfig and are cleared after a test.
 */
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/buses/Bus.h"
#include "game/flow/GameManager.h"
#include "game/passengers/Passanger.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/Spline.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/BoosterButtonUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/NotificationPopUp.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::HeadlessGame;

// Large enough that a landed booster cannot be mistaken for a tick: 40 becomes 50.
constexpr int kFreezeSeconds = 10;
constexpr int kPassengerLevel = 4; // index of level 5, where the passenger booster unlocks
constexpr int kFreezeLevel = 6;    // index of level 7, where the freeze-time booster unlocks

// A red bus nobody waits for and blue passengers with no bus: the level cannot be won.
const char* const kUnwinnable = R"({"graphWidth": 3, "graphHeight": 3,
    "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]}],
    "passangers": [{"color": "Blue", "count": 6}]})";

// The game with a game manager for the coins, the HUD on a save of the test's and a freeze-time booster
// of ten seconds.
class GameUIBoosters : public ::testing::Test {
protected:
    // Both components get the fixture's store here, before a test builds its first level. Tests
    // that never call Stocks start with two boosters of each kind.
    GameUIBoosters() {
        RemoteConfig::TimeBoosterSeconds = kFreezeSeconds;
        manager = &game.runtime().scene().CreateObject("GameManager").AddComponent<GameManager>();
        manager->store = &store;
        hud().store = &store;
    }
    ~GameUIBoosters() override { RemoteConfig::Clear(); }

    GameUI& hud() { return game.hud(); }
    // The stocks saved, read again as at a start.
    void Stocks(int passenger, int freeze) {
        // The passenger stock is saved under this key, whose name does not match the booster's.
        // Both keys have to equal the ones the HUD reads, or Initialize would not see the values.
        store.SetInt("unscrewBoosterCount", passenger);
        store.SetInt("FreezeTimeBoosterCount", freeze);
        hud().Initialize();
    }
    // A tap that does not land returns its reason, which is reported with the button's name. The
    // check is not fatal, so the test goes on after it.
    void Tap(const std::string& name) { EXPECT_EQ(game.play().TapUi(name), "") << name; }

    HeadlessGame game;
    engine::KeyValueStore store;
    GameManager* manager = nullptr;
};

TEST_F(GameUIBoosters, TheFreezeTimeLabelAddsItsSecondsWhenItLandsAQuarterSecondAndASecondLater) {
    // No bus is dragged in this test, so the clock stands still and a change of the time can only
    // come from the booster.
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kFreezeLevel, 40);
    Tap("FreezeTimeBoosterButton");
    EXPECT_EQ(hud().FreezeTimeBoosterCount, 1) << "the stock drops at the press";
    EXPECT_EQ(store.GetInt("FreezeTimeBoosterCount", -1), 1);
    EXPECT_EQ(hud().PendingSeconds(), kFreezeSeconds);
    // The label lands 0.25 + 1 = 1.25 s after the press. The two waits check just before it, at
    // 1.15 s, and just after it, at 1.35 s.
    game.play().Wait(1.15f);
    EXPECT_EQ(hud().time, 40) << "still on its way";
    game.play().Wait(0.2f);
    EXPECT_EQ(hud().time, 40 + kFreezeSeconds);
    EXPECT_EQ(hud().timeText->GetText(), "50");
    EXPECT_EQ(hud().PendingSeconds(), 0);
}

TEST_F(GameUIBoosters, ABalanceOfExactlyThePriceBuysAFreezeTimeBoosterThatIsUsedAtOnce) {
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kFreezeLevel, 40);
    // Comes after the level is built and reloads the HUD's counts, which leaves the freeze-time
    // stock empty and brings up its buy button.
    Stocks(2, 0);
    manager->OnCoinGained(hud().FreezeTimeBoosterPrice);
    ASSERT_TRUE(hud().FreezeTimeBoosterBuyButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud().FreezeTimeBoosterButton->interactable) << "an empty stock cannot be used";
    EXPECT_EQ(hud().FreezeTimeBoosterBuyPriceText->GetText(), std::to_string(hud().FreezeTimeBoosterPrice));

    Tap("FreezeTimeBoosterBuyButton");
    EXPECT_EQ(manager->coin, 0);
    EXPECT_EQ(hud().FreezeTimeBoosterCount, 0) << "bought and used";
    // Past the 1.25 s the label needs, so a bought booster has to have landed as one from the
    // stock would.
    game.play().Wait(1.5f);
    EXPECT_EQ(hud().time, 40 + kFreezeSeconds);

    // The button can still be tapped without coins; the purchase itself has to refuse, and the
    // balance must not go below 0.
    Tap("FreezeTimeBoosterBuyButton");
    EXPECT_EQ(hud().PendingSeconds(), 0) << "no coins, no booster";
    EXPECT_EQ(manager->coin, 0);
}

TEST_F(GameUIBoosters, SecondsPaidForLandBeforeTheClockRunsOutAndBeforeTheLevelEnds) {
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kFreezeLevel, 2);
    // The first drag starts the clock, which then ticks from 2 to 1 after one second.
    game.DragCell({0, 0}, {1, 0});
    game.play().Wait(1.05f);
    ASSERT_EQ(hud().time, 1);
    Tap("FreezeTimeBoosterButton");
    // The next tick would end the level, while the label needs 1.25 s and is still on its way. The
    // pending seconds are added early instead: 1 + 10 - 1 leaves 10.
    game.play().Wait(1.0f);
    EXPECT_EQ(game.play().events().Count("OnTimeOver"), 0);
    EXPECT_EQ(hud().time, kFreezeSeconds) << "1 + 10, less the tick";

    Tap("FreezeTimeBoosterButton");
    // Built while the second label is in flight. The 2 s wait below outlasts its 1.25 s, so a
    // label that survived the change of level would show up as 40.
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kFreezeLevel, 30);
    EXPECT_EQ(hud().time, 30) << "the last level's label does not land in this one";
    game.play().Wait(2.0f);
    EXPECT_EQ(hud().time, 30);
}

TEST_F(GameUIBoosters, NoBoosterIsUsedOnceTheTimeIsOver) {
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kFreezeLevel, 1);
    game.DragCell({0, 0}, {1, 0});
    game.play().Wait(1.5f);
    ASSERT_TRUE(hud().isTimeOver);
    // The handlers are called directly, so what refuses is their own check of the ended time and
    // not a button that cannot be reached.
    hud().FreezeTimeBoosterClicked();
    hud().BuyFreezeTimeBoosterClicked();
    hud().PassangerBoosterClicked();
    EXPECT_EQ(hud().FreezeTimeBoosterCount, 2);
    EXPECT_EQ(hud().PassangerBoosterCount, 2);
    EXPECT_EQ(hud().PendingSeconds(), 0);
}

TEST_F(GameUIBoosters, ATimeBoosterOfNoSecondsUsesNoBooster) {
    // Overrides the ten seconds of the fixture before the level is built. The tap still lands, but
    // a booster that would add nothing must not cost one from the stock.
    RemoteConfig::TimeBoosterSeconds = 0;
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kFreezeLevel, 40);
    Tap("FreezeTimeBoosterButton");
    EXPECT_EQ(hud().FreezeTimeBoosterCount, 2);
}

TEST_F(GameUIBoosters, ABoosterUnlocksOnItsLevelWithANotificationThatTheNextTapAnywhereEnds) {
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kPassengerLevel - 1, 40);
    EXPECT_FALSE(hud().PassangerBooster->IsUnlocked());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with that text and leaves its ending open.
    EXPECT_EQ(game.play()
                  .TapUi("PassangerBoosterButton")
                  .rfind("tap \"PassangerBoosterButton\" is covered by PassangerBoosterLocked", 0),
              0u);

    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kPassengerLevel, 40);
    BoosterButtonUI& lock = *hud().PassangerBooster;
    EXPECT_TRUE(lock.IsUnlocked());
    EXPECT_TRUE(lock.IsPulsing());
    EXPECT_TRUE(hud().notificationPopUp->IsShown());
    EXPECT_EQ(hud().notificationPopUp->notificationText->GetText(), lock.unlockNotification);
    // Needs index 6, while this level has index 4.
    EXPECT_FALSE(hud().TimeBooster->IsUnlocked()) << "the freeze-time booster comes later";
    game.play().Wait(5.0f);
    EXPECT_TRUE(hud().notificationPopUp->IsShown()) << "persistent";

    // That cell is empty in this layout, so the press touches neither a bus nor the booster
    // button.
    game.Press(game.CellScreenPoint(2, 2)); // anywhere
    game.Release(game.CellScreenPoint(2, 2));
    EXPECT_FALSE(hud().notificationPopUp->IsShown());
    EXPECT_FALSE(lock.IsPulsing());
    EXPECT_FLOAT_EQ(lock.transform().localScale().x, 1.0f);

    // Index 2 lies below the unlock level, so only a remembered unlock can keep the button open;
    // neither the pulse nor its cause returns with it.
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kPassengerLevel - 2, 40);
    EXPECT_TRUE(lock.IsUnlocked()) << "unlocked for as long as the game runs";
    EXPECT_FALSE(lock.IsPulsing());
}

// The queue's head cell is taken by the blue bus: only the booster's jump reaches the red buses.
const char* const kHeadCellTaken = R"({"graphWidth": 4, "graphHeight": 4,
    "Items": [{"position": [3, 3], "busType": "Short", "ColorList": ["Blue"]},
              {"position": [0, 0], "busType": "Short", "ColorList": ["Red"]},
              {"position": [1, 0], "busType": "Short", "ColorList": ["Red"]}],
    "passangers": [{"color": "Red", "count": 24}, {"color": "Blue", "count": 12}]})";

TEST_F(GameUIBoosters, AnEmptyPassengerStockIsPaidFirstAndGivenBackWhenTheBoosterSendsNobody) {
    game.BuildLayout(HeadlessGame::Layout(kUnwinnable), kPassengerLevel, 40);
    Stocks(0, 2);
    const int price = hud().PassangerBoosterPrice;
    manager->OnCoinGained(price);
    // With no stock the price is taken at the press, before it is known whether a passenger can
    // go.
    Tap("PassangerBoosterBuyButton");
    EXPECT_EQ(manager->coin, 0) << "held while the booster runs";
    game.play().Wait(2.0f);
    EXPECT_EQ(manager->coin, price) << "nobody could go: given back";

    // The refunded coins pay for this second attempt, so no new ones are given. Here the booster
    // reaches the red buses and the price is kept.
    game.BuildLayout(HeadlessGame::Layout(kHeadCellTaken), kPassengerLevel, 40);
    Tap("PassangerBoosterBuyButton");
    game.play().Wait(3.0f);
    EXPECT_EQ(manager->coin, 0);
    EXPECT_EQ(hud().PassangerBoosterCount, 0);
}

// Runs the same scenario under several random seeds, with the fixture of the other booster tests.
class GameUIBoostersInARow : public GameUIBoosters, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(GameUIBoostersInARow, TwoPassengerBoostersInARowNeverStallTheQueues) {
    // Seeded before the level is built, so random choices made while building and while the
    // boosters run repeat for a given seed.
    engine::Random::Global().Seed(GetParam());
    game.BuildLayout(HeadlessGame::Layout(kHeadCellTaken), kPassengerLevel, 200);
    QueueManager& queues = *game.scene().queueManager;
    for (int booster = 0; booster < 2; ++booster) {
        Tap("PassangerBoosterButton");
        // Fatal, because a booster that never started would pass the check for having ended.
        ASSERT_TRUE(queues.isBoosterRunning) << booster;
        // Lets the first booster finish, so the second starts on the queues the first one
        // rearranged and does not overlap it.
        game.play().Wait(4.0f);
        ASSERT_FALSE(queues.isBoosterRunning) << "booster " << booster << " has ended";
    }
    EXPECT_EQ(hud().PassangerBoosterCount, 0);
    game.play().Wait(2.0f);
    // every head has come up to the head end and its queue is free to send it
    for (const Spline* queue : queues.splinesList) {
        // A queue that was emptied has no head to check, and front() on an empty container is
        // undefined.
        if (!queue->passangerQueue.empty()) {
            EXPECT_TRUE(queue->passangerQueue.front()->IsFirstPassenger()) << game.play().SnapshotText();
            // A flag left set here would be the stall the test looks for: a head in place whose
            // queue still refuses to send it.
            EXPECT_FALSE(queue->isQueueNotAvailable);
        }
    }
}

// The test names carry the position in this list and not the seed: a failure of .../0 ran with
// seed 1, .../9 with seed 10.
INSTANTIATE_TEST_SUITE_P(Seeds, GameUIBoostersInARow,
                         ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u));

} // namespace
