/*
 * Plays the game manager inside a built game scene and checks what it does to the coins, the saved
 * level, the input switch and the analytics. A test acts by calling the manager, firing an event
 * on the bus or queueing a key press. It then reads the outcome back from the key-value store, the
 * session's recorded events and the analytics file. Manager, sequencer and analytics share one
 * store, so a value saved by one is seen by the others. Levels come from the static RemoteConfig,
 * which has to be filled before the sequencer is initialised and is cleared after each test.
 */
#include "game/flow/GameManager.h"

#include "content/PlaySession.h"
#include "engine/input/QueuedInput.h"
#include "engine/net/AtomicFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/buses/InputManager.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/EventDataManager.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIManager.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>

namespace {

using nlohmann::json;

// The game scene with its level sequence over the shipped layouts, the game manager and the analytics.
class GameManager : public ::testing::Test {
protected:
    // Saved level numbers count from 0 into LevelOrder: 0 plays Level1 and 2 plays Level3. Number
    // 3 is past the end of the order and takes the loop's single id, 3, so it plays Level3 again.
    // The sequencer gets its level manager, store and events before Initialize is called.
    GameManager() {
        RemoteConfig::LevelData.levelDatas = {
            {1, "Level1", 60, 0}, {2, "Level2", 90, 1}, {3, "Level3", 120, 2}};
        RemoteConfig::LevelData.LevelOrder = "1,2,3";
        RemoteConfig::LevelData.LoopLevelOrder = "3";
        engine::Scene& scene = session.runtime().scene();
        sequencer = &scene.CreateObject("LevelSequencer").AddComponent<LevelSequencer>();
        sequencer->levelManager = session.scene().levelManager;
        sequencer->store = &store;
        sequencer->events = &events;
        sequencer->Initialize();
        // The leading :: picks the game's own class, since a bare GameManager in here means this
        // fixture.
        manager = &scene.CreateObject("GameManager").AddComponent<::GameManager>();
        manager->inputManager = session.scene().inputManager;
        manager->store = &store;
        manager->events = &events;
    }
    // RemoteConfig is static and outlives the fixture, so without this the three levels would
    // still be there for the next test in the same process.
    ~GameManager() override { RemoteConfig::Clear(); }

    EventBus& Bus() const { return ServiceLocator::Instance().Resolve<EventBus>(); }
    // The coin balances announced so far.
    std::vector<int> CoinNews() const {
        // Keeps the recorded order and repeats, so a test can also tell that nothing was
        // announced: a refused payment leaves no entry.
        std::vector<int> news;
        for (const json& event : session.events().Events()) {
            if (event["name"] == "OnCoinChanged") {
                news.push_back(event["coin"]);
            }
        }
        return news;
    }
    // The analytics events written so far, by name.
    std::vector<std::string> Analytics() const {
        // The file holds one JSON object per line. A file that cannot be read counts as empty text
        // and gives an empty list.
        std::vector<std::string> names;
        std::istringstream lines(engine::AtomicFile::Read(settings.AnalyticsFile()).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            names.push_back(json::parse(line)["event"]);
        }
        return names;
    }
    // Parses line after line and lets the last one win; with no line written the result is a JSON
    // null.
    json LastAnalyticsParams() const {
        std::istringstream lines(engine::AtomicFile::Read(settings.AnalyticsFile()).value_or(""));
        json last;
        for (std::string line; std::getline(lines, line);) {
            last = json::parse(line)["params"];
        }
        return last;
    }
    bool InputOn() const { return session.scene().inputManager->enabled(); }

    // Static because it runs in the initialiser of a member, before the rest of the fixture
    // exists.
    static ServicesSettings In(const testing_support::TempFolder& folder) {
        ServicesSettings settings;
        settings.dataDir = folder.Path();
        return settings;
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The settings need the folder's path, the analytics need settings, store and
    // session, and the event manager needs the analytics. The two pointers at the end refer to
    // components created in the session's scene, and the fixture does not delete them.
    testing_support::TempFolder folder;
    ServicesSettings settings = In(folder);
    engine::LogCapture capture;
    PlaySession session;
    engine::KeyValueStore store;
    AnalyticsManager analytics{settings, store, session.runtime()};
    EventDataManager events{analytics};
    LevelSequencer* sequencer = nullptr;
    ::GameManager* manager = nullptr;
};

TEST_F(GameManager, CoinsAreSavedAndAnnouncedAndAPaymentNeedsTheWholeSum) {
    manager->OnCoinGained(120);
    EXPECT_EQ(manager->coin, 120);
    // The default of -1 tells a key that was never written from a saved balance of 0.
    EXPECT_EQ(store.GetInt("Coin", -1), 120);
    EXPECT_TRUE(manager->CheckHaveCoin(120));
    EXPECT_FALSE(manager->CheckHaveCoin(121));
    manager->OnCoinSpent(121);
    EXPECT_EQ(manager->coin, 120) << "refused silently";
    manager->OnCoinSpent(120);
    EXPECT_EQ(manager->coin, 0) << "the whole balance may be spent";
    EXPECT_EQ(store.GetInt("Coin", -1), 0);
    // Three calls but two entries: the refused payment of 121 announced nothing.
    EXPECT_EQ(CoinNews(), (std::vector<int>{120, 0}));
}

// Two gains of 2,000,000,000 add up to 4,000,000,000, above the 2,147,483,647 of a 32-bit int.
// Signed overflow is undefined in C++, so the sum has to be limited before it is stored, and the
// limited value is also the one saved.
TEST_F(GameManager, TheBalanceStopsAtTheLargestInt) {
    manager->OnCoinGained(2'000'000'000);
    manager->OnCoinGained(2'000'000'000);
    EXPECT_EQ(manager->coin, INT_MAX);
    EXPECT_EQ(store.GetInt("Coin", -1), INT_MAX);
}

TEST_F(GameManager, AfterTheSplashScreenTheSavedBalanceIsAnnouncedAQuarterSecondLater) {
    store.SetInt("Coin", 250);
    const float splash = session.Time();
    Bus().Fire(GameEvents::OnSplashScreenFinished{});
    // The balance is loaded during the event itself; just its announcement waits.
    EXPECT_EQ(manager->coin, 250);
    EXPECT_EQ(engine::Tweens::Manager().TweenCapacity(), 1500);
    EXPECT_EQ(engine::Tweens::Manager().SequenceCapacity(), 150);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"game_started"}));
    // The two waits bracket the delay: nothing after 0.2 s, exactly one announcement after 0.3 s.
    // The loop below then pins it to 0.25 s, give or take a frame of 1/60 s.
    session.Wait(0.2f);
    EXPECT_TRUE(CoinNews().empty());
    session.Wait(0.1f);
    ASSERT_EQ(CoinNews(), (std::vector<int>{250}));
    for (const json& event : session.events().Events()) {
        if (event["name"] == "OnCoinChanged") {
            EXPECT_NEAR(event["t"].get<float>() - splash, 0.25f, 1.0f / 60.0f);
        }
    }
}

// Combo coins are saved with the balance in one write; a game killed before the level was won or
// retried gives them back at its next start, never more than the balance it starts with.
TEST_F(GameManager, ComboCoinsOfALevelLeftUnfinishedAreTakenBackAtTheNextStart) {
    // The balance after the start is the saved one less the combo coins, but at least 0: 40 - 6 =
    // 34, while 4 - 6 would be -2 and becomes 0.
    const struct {
        const char* name;
        int coin;
        int comboCoin;
        int after;
    } cases[] = {{"all back", 40, 6, 34}, {"balance below them", 4, 6, 0}, {"none at stake", 40, 0, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInts({{"Coin", c.coin}, {"ComboCoin", c.comboCoin}});
        // Calling Initialize again stands for a new start. It reads the store afresh, so the
        // balance of the case before does not carry over.
        manager->Initialize();
        EXPECT_EQ(manager->coin, c.after);
        EXPECT_EQ(store.GetInt("Coin", -1), c.after);
        EXPECT_EQ(store.GetInt("ComboCoin", -1), 0);
    }
}

TEST_F(GameManager, ComboCoinsAreProvisionalUntilTheLevelIsWon) {
    manager->OnComboCoinGained(3);
    EXPECT_EQ(manager->coin, 3);
    EXPECT_EQ(store.GetInt("ComboCoin"), 3);
    Bus().Fire(GameEvents::OnLevelCompleted{});
    EXPECT_EQ(store.GetInt("ComboCoin", -1), 0) << "a won level keeps them";
    // The win has closed the account of provisional coins, so these 2 go straight to the balance.
    // TakeBackComboCoins then finds nothing to subtract and 3 + 2 = 5 stays.
    manager->OnComboCoinGained(2);
    EXPECT_EQ(store.GetInt("ComboCoin", -1), 0) << "coins of a combo ending after the win are kept too";
    manager->TakeBackComboCoins();
    EXPECT_EQ(manager->coin, 5);
}

// Saved level 2 is the third level, hence "level_complete_3", and the win moves the save on to 3.
// The time on the HUD is reported as user_score and the sequencer's failCount as attempt. The
// sequencer's own level follows the save at the next load, which also switches input back on.
TEST_F(GameManager, AWonLevelIsReportedAdvancesTheSaveAndStopsInputUntilTheNextLoad) {
    store.SetInt("Level", 2);
    sequencer->LoadNextLevel();
    session.scene().gameUI->time = 34;
    sequencer->failCount = 2;
    Bus().Fire(GameEvents::OnLevelCompleted{});
    EXPECT_EQ(store.GetInt("Level", -1), 3);
    EXPECT_FALSE(InputOn());
    std::vector<std::string> names = Analytics();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "level_complete_3") << "the cloud event comes first";
    EXPECT_EQ(names.back(), "mission_completed");
    EXPECT_EQ(LastAnalyticsParams()["user_score"], 34);
    EXPECT_EQ(LastAnalyticsParams()["attempt"], 2);
    EXPECT_EQ(manager->RunningRoutineCount(), 1u) << "the drive-off runs";

    sequencer->LoadNextLevel();
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(manager->RunningRoutineCount(), 0u) << "the next load stops the drive-off";
    EXPECT_EQ(sequencer->level, 3);
}

// The mission name counts from 1, so saved level 1 is reported as "main_2". A loss leaves the save
// alone, and the same level is due again.
TEST_F(GameManager, ALostLevelIsReportedAndLogged) {
    store.SetInt("Level", 1);
    sequencer->LoadNextLevel();
    Bus().Fire(GameEvents::OnLevelFailed{});
    EXPECT_EQ(Analytics().back(), "mission_failed");
    EXPECT_EQ(LastAnalyticsParams()["mission_name"], "main_2");
    EXPECT_EQ(LastAnalyticsParams()["failure_reason"], "TimeOver");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "OnLevelFailed"));
    EXPECT_EQ(store.GetInt("Level", -1), 1);
}

// With nothing saved the sequencer starts at level 0. Skipping leaves no routine running, unlike a
// win, which starts the drive-off. Undoing writes the lower number to the store as well as
// building that level.
TEST_F(GameManager, SkippingBuildsTheNextLevelAtOnceAndUndoingGoesBack) {
    sequencer->LoadNextLevel();
    manager->SkipLevel();
    EXPECT_EQ(sequencer->level, 1);
    EXPECT_EQ(session.scene().levelManager->CurrentLevel.name, "Level2");
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(manager->RunningRoutineCount(), 0u);
    manager->UndoLevel();
    EXPECT_EQ(sequencer->level, 0);
    EXPECT_EQ(store.GetInt("Level", -1), 0);
    EXPECT_EQ(session.scene().levelManager->CurrentLevel.name, "Level1");
}

TEST_F(GameManager, ExtraTimeGoesToTheHudAndSwitchesInputBackOn) {
    sequencer->LoadNextLevel();
    manager->SetInputManager(false);
    manager->GiveExtraTime(15);
    // The HUD shows exactly the 15 given; the 60 of Level1's entry is not added to it.
    EXPECT_EQ(session.scene().gameUI->time, 15);
    EXPECT_TRUE(session.scene().gameUI->IsTimerRunning());
    EXPECT_TRUE(InputOn());
}

// Presses and releases debug keys over two frames each.
class GameManagerKeys : public GameManager {
protected:
    // The runtime is handed a pointer to a member of this class, while the session belongs to the
    // base and is destroyed later. The destructor therefore takes the source away before the queue
    // is gone.
    GameManagerKeys() { session.runtime().SetInputSource(&keys); }
    ~GameManagerKeys() override { session.runtime().SetInputSource(nullptr); }
    // The release gets a frame of its own, so the key is up again when the same key is pressed
    // next.
    void press(engine::Key key) {
        keys.Enqueue([key](engine::Input& input) { input.PressKey(key); });
        keys.Enqueue([key](engine::Input& input) { input.ReleaseKey(key); });
        session.Frames(2);
    }
    engine::QueuedInput keys;
};

TEST_F(GameManagerKeys, DebugShortcutsWorkOnlyWhenSwitchedOn) {
    sequencer->LoadNextLevel();
    press(engine::Key::M);
    press(engine::Key::N);
    EXPECT_EQ(manager->coin, 0);
    EXPECT_EQ(sequencer->level, 0);

    // The presses before this line changed neither coins nor level, so the balance is still 0 and
    // one M brings it to exactly kDebugCoins.
    manager->debugShortcuts = true;
    press(engine::Key::M);
    EXPECT_EQ(manager->coin, ::GameManager::kDebugCoins);
    press(engine::Key::N);
    EXPECT_EQ(sequencer->level, 1) << "N skips";
    press(engine::Key::B);
    EXPECT_EQ(sequencer->level, 0) << "B goes back";
    press(engine::Key::F);
    EXPECT_EQ(manager->RunningRoutineCount(), 1u) << "F starts the drive-off";
}

// The keys that move the level on or back act only while one is played: behind the main menu or the
// store they would build a level that takes input the screen does not give, after a win skip one more.
TEST_F(GameManagerKeys, TheDebugLevelKeysDoNothingOutsideAPlayedLevel) {
    struct Outside {
        const char* where;
        std::function<void()> go;
    };
    UIManager& screens = *session.scene().screens;
    const std::vector<Outside> places{
        {"main_menu", [&] { screens.MainMenuOpened(); }},
        {"store", [&] { screens.OpenStore(true); }},
        {"won_level", [&] { Bus().Fire(GameEvents::OnLevelCompleted{}); }},
    };
    manager->debugShortcuts = true;
    for (const Outside& place : places) {
        SCOPED_TRACE(place.where);
        // Brings each case back to a played level 1 with the store closed, so that the screen or
        // win of the case before does not decide this one.
        store.SetInt("Level", 1);
        sequencer->LoadNextLevel();
        screens.CloseStore();
        screens.GameStarted();
        place.go();
        // Read after the place is entered, because a win has already moved the save from 1 to 2
        // while the sequencer still stands at 1.
        const int saved = store.GetInt("Level", -1);
        press(engine::Key::N);
        press(engine::Key::B);
        EXPECT_EQ(store.GetInt("Level", -1), saved);
        EXPECT_EQ(sequencer->level, 1);
        // Building a level would switch input on, so input still being off also shows that none
        // was built.
        EXPECT_FALSE(InputOn());
        press(engine::Key::M);
        EXPECT_GT(manager->coin, 0) << "coins may be added anywhere";
    }
}

} // namespace
