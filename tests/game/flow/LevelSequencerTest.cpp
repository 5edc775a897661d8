/*
 * Runs a level sequencer inside a complete play session and judges it from outside: by the load
 * events the session recorded, the layout the level manager holds, the index in the key-value
 * store and the captured log. The fixture fills the static remote catalogue before it adds the
 * component, and clears it afterwards so that it can't leak into another test. Tests that load
 * directly call Initialize first, since the catalogue is taken there; the splash screen tests go
 * through the event bus instead. The saved index counts from 0, while the ids in the catalogue
 * start at 1.
 */
#include "game/flow/LevelSequencer.h"

#include "content/PlaySession.h"
#include "engine/net/AtomicFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/EventDataManager.h"
#include "game/services/RemoteConfig.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using nlohmann::json;

// The shipped layouts played as three levels of rising difficulty, then round a loop of the last two.
LevelJSON Catalogue() {
    LevelJSON catalogue;
    // An entry holds id, layout name, seconds and difficulty. Saved index 0 picks the first id of
    // LevelOrder, so index 1 plays Level2 and is announced as "1 90 1".
    catalogue.levelDatas = {{1, "Level1", 60, 0}, {2, "Level2", 90, 1}, {3, "Level3", 120, 2}};
    catalogue.LevelOrder = "1,2,3";
    catalogue.LoopLevelOrder = "2,3";
    return catalogue;
}

// The fixture shares its name with the component under test, so within it the component has to be
// written ::LevelSequencer.
class LevelSequencer : public ::testing::Test {
protected:
    LevelSequencer() {
        RemoteConfig::LevelData = Catalogue();
        sequencer =
            &session.runtime().scene().CreateObject("LevelSequencer").AddComponent<::LevelSequencer>();
        // The level manager and the store are handed over by hand. The reporter in
        // sequencer->events is left to the one test that needs it.
        sequencer->levelManager = session.scene().levelManager;
        sequencer->store = &store;
    }
    ~LevelSequencer() override { RemoteConfig::Clear(); }

    void FinishSplash() {
        // Goes through the bus instead of calling the sequencer, so the subscription is tested
        // along with the load.
        ServiceLocator::Instance().Resolve<EventBus>().Fire(GameEvents::OnSplashScreenFinished{});
    }
    // The OnLevelLoaded events so far, as "level time difficulty".
    std::vector<std::string> Loads() const {
        std::vector<std::string> loads;
        for (const json& event : session.events().Events()) {
            // The session records other events too, OnLevelEnded among them, so the list has to be
            // filtered by name.
            if (event["name"] == "OnLevelLoaded") {
                loads.push_back(std::to_string(event["level"].get<int>()) + " " +
                                std::to_string(event["time"].get<int>()) + " " +
                                std::to_string(event["difficulty"].get<int>()));
            }
        }
        return loads;
    }
    // The load events carry index, time and difficulty but no layout name. This supplies the
    // missing half, which matters where a fallback layout is played under an unchanged index.
    std::string Playing() const { return session.scene().levelManager->CurrentLevel.name; }

    // Members are built in this order and destroyed in reverse, so the capture exists before the
    // session and outlives it.
    engine::LogCapture capture;
    PlaySession session;
    engine::KeyValueStore store;
    ::LevelSequencer* sequencer = nullptr;
};

TEST_F(LevelSequencer, TheSplashScreenBuildsTheSavedLevelOneFrameLater) {
    store.SetInt("Level", 1);
    FinishSplash();
    // The event only schedules the load. Nothing may be announced until a frame has run.
    EXPECT_TRUE(Loads().empty());
    session.Frames(1);
    EXPECT_EQ(Loads(), (std::vector<std::string>{"1 90 1"}));
    EXPECT_EQ(Playing(), "Level2");
    EXPECT_EQ(sequencer->level, 1);
    EXPECT_EQ(sequencer->time, 90);
    EXPECT_EQ(sequencer->currentLevelDifficulty, 1);
    EXPECT_EQ(session.events().Count("OnLevelEnded"), 1) << "the load tears the old level down first";
}

TEST_F(LevelSequencer, PastTheFirstPassTheLoopRepeatsForEver) {
    sequencer->Initialize();
    // LevelOrder has three entries, so index 3 is the first one past it and starts LoopLevelOrder:
    // 3 plays id 2, 4 plays id 3, 5 is back at id 2. The announced number stays the saved index
    // and isn't wrapped. The index is written by hand before each load because LoadNextLevel
    // doesn't advance it.
    for (int saved : {3, 4, 5, 6}) {
        store.SetInt("Level", saved);
        sequencer->LoadNextLevel();
    }
    EXPECT_EQ(Loads(), (std::vector<std::string>{"3 90 1", "4 120 2", "5 90 1", "6 120 2"}));
}

TEST_F(LevelSequencer, ARetryRebuildsTheSameIndexAndReportsAStartAgain) {
    // Declared first so that the folder outlives the analytics objects that work in it.
    testing_support::TempFolder folder;
    ServicesSettings settings;
    settings.dataDir = folder.Path();
    AnalyticsManager analytics(settings, store, session.runtime());
    EventDataManager reporter(analytics);
    sequencer->events = &reporter;
    // Comes back as "attempt":2 in the reported start.
    sequencer->failCount = 2;
    store.SetInt("Level", 2);
    sequencer->Initialize();
    sequencer->LoadNextLevel();
    sequencer->LoadNextLevel();
    EXPECT_EQ(Loads(), (std::vector<std::string>{"2 120 2", "2 120 2"}));
    std::string events = engine::AtomicFile::Read(settings.AnalyticsFile()).value_or("");
    // Missions are numbered from 1, so saved index 2 is reported as main_3 with id 3.
    size_t first = events.find(R"("mission_name":"main_3","mission_id":"3","attempt":2)");
    ASSERT_NE(first, std::string::npos) << events;
    EXPECT_NE(events.find("main_3", first + 10), std::string::npos) << "each build reports a start";
}

TEST_F(LevelSequencer, WithoutEventsHandedToItALevelIsBuiltAndNothingIsReported) {
    testing_support::TempFolder folder;
    ServicesSettings settings;
    settings.dataDir = folder.Path();
    // This analytics object could write to the file, but the sequencer is given no reporter that
    // leads to it.
    AnalyticsManager analytics(settings, store, session.runtime());
    sequencer->Initialize();
    sequencer->LoadNextLevel();
    EXPECT_EQ(Loads().size(), 1u);
    EXPECT_EQ(engine::AtomicFile::Read(settings.AnalyticsFile()).value_or(""), "");
}

TEST_F(LevelSequencer, GoingBackStopsAtTheFirstLevelAndSavesTheIndex) {
    store.SetInt("Level", 1);
    sequencer->Initialize();
    sequencer->LoadNextLevel();
    // The first call goes from index 1 to 0. The second finds 0 already reached, stays there and
    // still rebuilds and announces the level.
    sequencer->LoadPreviousLevel();
    sequencer->LoadPreviousLevel();
    EXPECT_EQ(Loads(), (std::vector<std::string>{"1 90 1", "0 60 0", "0 60 0"}));
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("Level", -1), 0);
}

TEST_F(LevelSequencer, TryLevelModeRebuildsTheLayoutWithItsOwnTimesAndLeavesTheSave) {
    store.SetInt("Level", 2);
    sequencer->Initialize();
    // Builds Level4 directly, without the sequencer, so that try mode has a current layout to
    // rebuild.
    session.Build(*session.scene().levelManager->GetLevelDataByName("Level4"));
    sequencer->isTryLevel = true;
    sequencer->LoadNextLevel();
    sequencer->LoadPreviousLevel();
    std::vector<std::string> loads = Loads();
    // The first entry comes from the direct build above and is skipped. The two that follow are
    // announced as index 0 although 2 is saved: 360 seconds for the next level, 900 for the
    // previous one.
    EXPECT_EQ(std::vector<std::string>(loads.begin() + 1, loads.end()),
              (std::vector<std::string>{"0 360 0", "0 900 0"}));
    EXPECT_EQ(Playing(), "Level4");
    EXPECT_EQ(store.GetInt("Level", -1), 2);
}

TEST_F(LevelSequencer, TheDebugLoadPlaysTheLayoutNamedByTheNumberForLongAndKeepsTheIndex) {
    // The debug load looks for a layout whose name is the number as text, so a copy of Level5 is
    // entered as "17". Taking it by value leaves Level5 itself unchanged.
    LevelData numbered = *session.scene().levelManager->GetLevelDataByName("Level5");
    numbered.name = "17";
    session.scene().levelManager->levelsList.push_back(numbered);
    store.SetInt("Level", 1);
    sequencer->Initialize();
    sequencer->LoadNextLevel();
    sequencer->LoadNextLevelWithDebugger(17);
    // The debug load replaces the time with 9999 and keeps index 1 and difficulty 1 of the level
    // that was being played.
    EXPECT_EQ(Loads(), (std::vector<std::string>{"1 90 1", "1 9999 1"}));
    EXPECT_EQ(Playing(), "17");
    EXPECT_EQ(store.GetInt("Level", -1), 1);

    sequencer->LoadNextLevelWithDebugger(18);
    EXPECT_EQ(Loads().size(), 2u) << "no layout 18: the level being played stays";
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "LevelData not found GetLevelDataByName return null id: 18"));
}

// One bad catalogue or saved index, with the level that must be played in spite of it and a
// fragment of the message that must be logged.
struct BrokenCatalogue {
    const char* name;
    LevelJSON catalogue;
    int saved;
    const char* plays;
    const char* load; // "level time difficulty"
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BrokenCatalogue& c, std::ostream* os) {
    *os << c.name;
}

class LevelSequencerRecovery : public LevelSequencer,
                               public ::testing::WithParamInterface<BrokenCatalogue> {};

TEST_P(LevelSequencerRecovery, AlwaysBuildsAndAnnouncesALevel) {
    const BrokenCatalogue& c = GetParam();
    // The base fixture has already stored the sound catalogue. It must be replaced before
    // Initialize, which is when the sequencer reads it.
    RemoteConfig::LevelData = c.catalogue;
    store.SetInt("Level", c.saved);
    sequencer->Initialize();
    sequencer->LoadNextLevel();
    EXPECT_EQ(Loads(), (std::vector<std::string>{c.load}));
    EXPECT_EQ(Playing(), c.plays);
    // The cases differ in severity, so the message may come as an error or as a warning.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged) || capture.Contains(LogLevel::Warning, c.logged))
        << c.name;
}

// In the first case index 1 leads to Level77, which isn't shipped, so Level1 is played with its
// own 60 seconds while index 1 is still announced. With no usable entry left, Intro2 is played for
// 360 seconds, again under the saved index, as with 4 in the third case. A difficulty of 7 is
// lowered to 2, and an index of -3 is raised to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSequencerRecovery,
    ::testing::Values(BrokenCatalogue{"LayoutNotShipped",
                                      {{{1, "Level1", 60, 0}, {2, "Level77", 90, 1}}, "1,2", "2"},
                                      1,
                                      "Level1",
                                      "1 60 0",
                                      "names the layout \"Level77\", which is not shipped"},
                      BrokenCatalogue{"NothingPlayable",
                                      {{{1, "Level77", 60, 0}}, "1,x", ""},
                                      0,
                                      "Intro2",
                                      "0 360 0",
                                      "playing the shipped layout \"Intro2\" with 360 s instead"},
                      BrokenCatalogue{
                          "NoCatalogueAtAll", {}, 4, "Intro2", "4 360 0", "playing the shipped layout"},
                      BrokenCatalogue{"DifficultyOutOfRange",
                                      {{{1, "Level2", 90, 7}}, "1", "1"},
                                      0,
                                      "Level2",
                                      "0 90 2",
                                      "id 1 has difficulty 7; expected 0, 1 or 2, playing it as 2"},
                      BrokenCatalogue{"SavedIndexBelowZero", Catalogue(), -3, "Level1", "0 60 0",
                                      "The saved level index -3 is below 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSequencer, TheCatalogueIsReadOnceAtInitialize) {
    sequencer->Initialize();
    // Emptying the catalogue after Initialize must have no effect: with nothing saved, index 0
    // still plays Level1 for 60 seconds.
    RemoteConfig::LevelData = LevelJSON{};
    sequencer->LoadNextLevel();
    EXPECT_EQ(Playing(), "Level1");
    EXPECT_EQ(Loads(), (std::vector<std::string>{"0 60 0"}));
}

TEST_F(LevelSequencer, ADisabledSequencerWaitsOutTheSplashScreen) {
    sequencer->SetEnabled(false);
    FinishSplash();
    // An enabled sequencer loads one frame after the event, so three frames are enough to show
    // that the load isn't merely late.
    session.Frames(3);
    EXPECT_TRUE(Loads().empty());
}

} // namespace
