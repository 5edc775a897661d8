/*
 * Starts the whole game over a temporary data folder, with or without a local server, and checks
 * which level comes up and what is cached, saved and logged. A Run is one start: it watches the
 * bus, creates the startup and steps frames until a level is loaded. Tests about progress make two
 * Runs over the same folder, so that files carry the state from one to the next. The remote
 * configuration is static and outlives a Run, so it is cleared around each test.
 */
#include "content/GameStartup.h"

#include "content/PlaySession.h"
#include "engine/core/Runtime.h"
#include "engine/net/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Container.h"
#include "game/core/EventBus.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/flow/LoadingManager.h"
#include "game/services/RemoteConfig.h"
#include "tests/support/EventLog.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using engine::LogLevel;
using testing_support::EventLog;
using testing_support::LoopbackServer;

// A configuration whose catalogue starts at the second shipped layout, with its own clock.
const char* const kServedConfig = R"({"passanger_booster_price": 30,
    "level_data": {"levelDatas": [{"id": 8, "level": "Level2", "time": 77, "difficulty": 1},
                                  {"id": 9, "level": "Level3", "time": 88, "difficulty": 2}],
                   "LevelOrder": "8,9", "LoopLevelOrder": "9"}})";

// The game started as a player starts it, in a runtime of its own, with its data in a fresh folder.
class GameStartup : public ::testing::Test {
protected:
    GameStartup() {
        GameScene::UseHeadlessScreen();
        // Has to come before any Run, whose event log resolves the EventBus as it is constructed.
        Container::InitializeOnce();
        RemoteConfig::Clear();
        options.dataDir = folder.Path();
        // Far below the ten seconds that UntilFirstLevel allows, so a fetch without an answer can
        // time out and the start still go on.
        options.services.timeoutSeconds = 0.5;
    }
    ~GameStartup() override { RemoteConfig::Clear(); }

    // One start of the game until its first level is built; the startup is dropped before its runtime.
    struct Run {
        engine::Runtime runtime;
        EventLog log{ServiceLocator::Instance().Resolve<EventBus>()};
        // The leading colons pick the game's class; inside the fixture the bare name means the
        // fixture itself.
        std::unique_ptr<::GameStartup> startup;

        explicit Run(const GameStartOptions& options) {
            // The watches are set before the startup is created, so that events fired during its
            // creation are logged too.
            log.Watch<GameEvents::OnSplashScreenFinished>();
            log.Watch<GameEvents::OnLevelLoaded>();
            startup = ::GameStartup::WithLoadingScene(runtime, options);
        }
        ~Run() { startup.reset(); }
        // Frames (with a little wall-clock time each, for the fetches) until the first level is built.
        bool UntilFirstLevel() {
            // The limit is in real time, as the fetches are, while the game's own clock moves only
            // with Step. The log is searched before each step, so no further frame runs once the
            // level is there, and a second call returns true at once.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < deadline) {
                for (const auto& entry : log.Entries()) {
                    if (entry.name == "OnLevelLoaded") {
                        return true;
                    }
                }
                runtime.Step();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            return false;
        }
        // Needs a game scene, so call it only after UntilFirstLevel has returned true.
        std::string Playing() const { return startup->Game()->levelManager->CurrentLevel.name; }
        std::vector<std::string> Names() const { return log.Names(); }
    };

    testing_support::TempFolder folder;
    // Belongs to the fixture, so it gathers the messages of every Run in a test, not just the
    // latest.
    engine::LogCapture capture;
    GameStartOptions options;
};

TEST_F(GameStartup, AFirstStartWithoutNetworkPlaysTheFirstLevelOfTheBundledCatalogue) {
    Run run(options);
    EXPECT_EQ(run.startup->Game(), nullptr) << "the game scene comes in the loading scene's second frame";
    ASSERT_TRUE(run.UntilFirstLevel());
    EXPECT_EQ(run.Names(), (std::vector<std::string>{"OnSplashScreenFinished", "OnLevelLoaded"}));
    EXPECT_EQ(run.Playing(), "Level1");
    EXPECT_EQ(run.startup->levels()->time, 30);
    EXPECT_TRUE(run.startup->loading()->loadingScreen->activeSelf()) << "built under the loading screen";
    run.runtime.StepSeconds(0.6f);
    EXPECT_FALSE(run.startup->loading()->loadingScreen->activeSelf());
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Remote configuration: applying the default values of"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Experiment: applying the default values of"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    // A missing file reads as empty text, so the searches below fail as expectations instead of
    // reading an absent value.
    std::string events = engine::AtomicFile::Read(folder.Path() / "analytics/events.jsonl").value_or("");
    EXPECT_NE(events.find("\"game_started\""), std::string::npos);
    EXPECT_NE(events.find("\"main_1\""), std::string::npos);
}

TEST_F(GameStartup, AServedConfigurationIsPlayedAndCachedAndProgressOutlivesTheRun) {
    LoopbackServer server;
    server.Answer("GET", "/config", {200, kServedConfig});
    server.Answer("GET", "/experiment",
                  {200, R"({"experiment_name": "clock", "experiment_cohort": "long"})"});
    options.services.remoteConfigUrl = server.Url("/config");
    options.services.experimentUrl = server.Url("/experiment");
    {
        Run run(options);
        ASSERT_TRUE(run.UntilFirstLevel());
        // The served order is 8,9, so play begins with id 8: Level2, with a clock of 77 and
        // difficulty 1.
        EXPECT_EQ(run.Playing(), "Level2");
        EXPECT_EQ(run.startup->levels()->time, 77);
        EXPECT_EQ(run.startup->levels()->currentLevelDifficulty, 1);
        run.startup->gameManager()->OnCoinGained(40);
        // Moves on to the second entry of the order, id 9, which is Level3; the next start must
        // find this progress again.
        run.startup->gameManager()->SkipLevel();
        EXPECT_EQ(run.Playing(), "Level3");
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "remote/config.json"));
    std::string events = engine::AtomicFile::Read(folder.Path() / "analytics/events.jsonl").value_or("");
    EXPECT_NE(events.find(R"("experiment_name":"clock","experiment_cohort":"long")"), std::string::npos);

    // the next start has no network: the cached catalogue, the saved level and coins
    options.services.remoteConfigUrl = options.services.experimentUrl = "";
    // Drops the configuration held in memory, so that the second start has to take its catalogue
    // from the cached file.
    RemoteConfig::Clear();
    Run again(options);
    ASSERT_TRUE(again.UntilFirstLevel());
    EXPECT_EQ(again.Playing(), "Level3");
    // The saved level is a 0-based index into the order, so 1 stands for the second entry, id 9.
    EXPECT_EQ(again.startup->levels()->level, 1);
    EXPECT_EQ(again.startup->gameManager()->coin, 40);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Remote configuration: applying the cached values of"));
}

TEST_F(GameStartup, ASaveThatCannotBeWrittenKeepsTheProgressWarnsThePlayerAndIsWrittenOnceItCan) {
    {
        // A first, undisturbed run leaves a good save behind: 30 coins and level index 1.
        Run run(options);
        ASSERT_TRUE(run.UntilFirstLevel());
        run.startup->gameManager()->OnCoinGained(30);
        run.startup->gameManager()->SkipLevel();
    }
    auto banner = [](Run& run) { return run.runtime.scene().Find("SaveWarningBanner"); };
    // Declared outside the block below so that it outlives the file size limit: the same running
    // game must recover once writing works again.
    Run full(options);
    {
        // Writing is limited only until this block ends, and the first level is reached under that
        // limit.
        testing_support::FileSizeLimit diskFull;
        ASSERT_TRUE(full.UntilFirstLevel());
        EXPECT_EQ(full.startup->gameManager()->coin, 30) << "the healthy save is read, not replaced";
        EXPECT_EQ(full.Playing(), "Intro2");
        // Brings the coins to 35, a value the save cannot take yet; it has to survive in memory
        // until the limit is gone.
        full.startup->gameManager()->OnCoinGained(5);
        full.runtime.StepFrames(2);
        ASSERT_NE(banner(full), nullptr);
        EXPECT_TRUE(banner(full)->activeInHierarchy()) << "the player sees that nothing is saved";
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "save.db"));
    full.runtime.StepSeconds(6.0f); // the warning tries the file again on its own
    EXPECT_FALSE(banner(full)->activeSelf());
    EXPECT_TRUE(full.startup->Save().Saving());
    // The game lets go of its save before the test opens the same database for itself.
    full.startup.reset();

    engine::KeyValueStore save;
    ASSERT_TRUE(save.Open(folder.Path() / "save.db"));
    // The 30 coins of the first run plus the 5 gained while nothing could be written.
    EXPECT_EQ(save.GetInt("Coin"), 35);
    EXPECT_EQ(save.GetInt("Level"), 1);
}

TEST_F(GameStartup, AGameSceneStartedOnItsOwnFinishesItsSplashScreenThroughTheFallback) {
    PlaySession session;
    EventLog log(ServiceLocator::Instance().Resolve<EventBus>());
    // Watched before the startup exists, so that the order of both events is recorded from the
    // beginning.
    log.Watch<GameEvents::OnSplashScreenFinished>();
    log.Watch<GameEvents::OnLevelLoaded>();
    std::unique_ptr<::GameStartup> startup =
        ::GameStartup::InGameScene(session.runtime(), session.scene(), options);
    EXPECT_EQ(startup->loading(), nullptr);
    // Game time enough for the splash screen to finish without a loading scene and for the level
    // to be built after it.
    session.Wait(1.2f);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"OnSplashScreenFinished", "OnLevelLoaded"}));
    EXPECT_EQ(session.scene().levelManager->CurrentLevel.name, "Level1");
    startup.reset();
}

TEST_F(GameStartup, DebugShortcutsFollowTheOption) {
    // Set before the Run is made, because its constructor already creates the startup from these
    // options.
    options.debug = true;
    Run run(options);
    ASSERT_TRUE(run.UntilFirstLevel());
    EXPECT_TRUE(run.startup->gameManager()->debugShortcuts);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Debug shortcuts on"));
}

} // namespace
