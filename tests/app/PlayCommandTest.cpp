#include "engine/store/KeyValueStore.h"
#include "tests/app/CommandRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using app_test::Quoted;
using app_test::RunCurbside;

// The whole game from its loading screen: the main menu is on screen after 3 s, play builds the first level,
// the blue bus that walls the other in is dragged out as the hand shows and the level is won; its saved index
// moves on at once.
const char* const kWinFirstLevel =
    "wait 3\ntap playButton\nwait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\nwait 3\n";

std::vector<std::string> Names(const nlohmann::json& events) {
    std::vector<std::string> names;
    for (const nlohmann::json& event : events) {
        names.push_back(event["name"]);
    }
    return names;
}

int Count(const nlohmann::json& events, const std::string& name) {
    const std::vector<std::string> names = Names(events);
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The report's UI holds an element of that name (and, when given, that text).
bool HasElement(const nlohmann::json& ui, const std::string& name, const std::string& text = "") {
    return std::any_of(ui.begin(), ui.end(), [&](const nlohmann::json& element) {
        return element["name"] == name && (text.empty() || element["text"] == text);
    });
}

class PlaySubcommand : public ::testing::Test {
protected:
    // `curbside play` of the script on the test's data folder; the report, or null when it failed.
    nlohmann::json Play(const std::string& script, const std::string& options = "") {
        const auto file = folder.Write("script.txt", script);
        last = RunCurbside("--data-dir " + Quoted(folder.Path() / "data") + " play " + Quoted(file) +
                           " --json " + options);
        return last.exitCode == 0 ? nlohmann::json::parse(last.output) : nlohmann::json();
    }

    testing_support::TempFolder folder;
    app_test::CommandResult last;
};

TEST_F(PlaySubcommand, PlaysTheWholeGameFromTheLoadingScreenAndReportsItWithStableKeys) {
    const nlohmann::json report = Play(kWinFirstLevel);
    ASSERT_FALSE(report.is_null()) << last.output;
    for (const char* key : {"level", "clock", "coins", "boosters", "offer", "screens", "ui", "events", "save",
                            "opened_urls", "grid", "buses", "queues", "features", "log", "earlier_runs"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
    const std::vector<std::string> names = Names(report["events"]);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "OnSplashScreenFinished") << "played from the first frame";
    EXPECT_EQ(Count(report["events"], "OnLevelCompleted"), 1) << report["events"].dump(1);
    EXPECT_EQ(report["level"],
              (nlohmann::json{{"index", 0}, {"name", "Level1"}, {"number", 1}, {"difficulty", 0}}));
    EXPECT_EQ(report["save"]["Level"], 1) << "the win is in the save file";
    EXPECT_TRUE(report["coins"].is_number());
    EXPECT_EQ(report["clock"]["running"], false) << "stopped by the win";
    EXPECT_GT(report["clock"]["seconds_left"], 0);
    EXPECT_TRUE(report["clock"]["text"].is_string());
    EXPECT_TRUE(report["boosters"]["passenger"].is_number());
    EXPECT_TRUE(report["boosters"]["freeze"].is_number());
    EXPECT_TRUE(report["screens"].is_array());
    EXPECT_TRUE(report["opened_urls"].is_array());
    EXPECT_EQ(report["grid"]["width"], 4);
}

// The first level's yellow bus moved aside once: one blue bus fills, the one in the corner is still walled
// in, the clock started by that press runs out, and the level is lost with no other move.
TEST_F(PlaySubcommand, ALevelWithNoMoveAfterTheFirstIsLostWhenItsClockRunsOut) {
    const nlohmann::json report =
        Play("wait 3\ntap playButton\nwait 1\npress 0 2\nmove 1 2\nframes 15\nrelease\nwait 62\n");
    ASSERT_FALSE(report.is_null()) << last.output;
    EXPECT_EQ(Count(report["events"], "OnTimeOver"), 1);
    EXPECT_EQ(Count(report["events"], "OnLevelFailed"), 1);
    EXPECT_EQ(Count(report["events"], "OnLevelCompleted"), 0);
    EXPECT_EQ(report["clock"], (nlohmann::json{{"seconds_left", 0}, {"text", "0"}, {"running", false}}));
    EXPECT_FALSE(report["save"].contains("Level")) << "a lost level does not move the save on";
    EXPECT_EQ(report["offer"],
              (nlohmann::json{{"price", 100}, {"seconds", 15}, {"fail_count", 0}, {"shown", true}}));
    EXPECT_EQ(report["screens"].back(), "LevelFailedScreen");
}

// Coins the combo bar paid: each ended combo's last count, at most one per coin widget (6).
int ComboCoins(const nlohmann::json& events) {
    int paid = 0;
    int count = 0;
    for (const nlohmann::json& event : events) {
        if (event["name"] == "OnComboCompleted") {
            count = event["comboCount"];
        } else if (event["name"] == "OnComboEnded") {
            paid += std::min(count, 6);
        }
    }
    return paid;
}

// Through both level-end screens by tapping them: the clock runs out, giving up builds the level again
// and counts once; then a win, continue with its five coins and the next level, where the count is 0.
TEST_F(PlaySubcommand, TheEndScreensAreTappedThroughGiveUpAndContinue) {
    const nlohmann::json report =
        Play("wait 3\ntap playButton\nwait 1\npress 0 2\nmove 1 2\nframes 15\nrelease\nwait 62\n"
             "tap NoThanksButton\nwait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\nwait 8\n"
             "tap ContinueButton\nwait 2\n");
    ASSERT_FALSE(report.is_null()) << last.output;
    EXPECT_EQ(Count(report["events"], "OnLevelFailed"), 1);
    EXPECT_EQ(Count(report["events"], "OnLevelGiveUp"), 1);
    EXPECT_EQ(Count(report["events"], "OnLevelCompleted"), 1);
    EXPECT_EQ(report["level"]["name"], "Intro2");
    EXPECT_EQ(report["coins"], ComboCoins(report["events"]) + 5) << "continue pays five coins";
    EXPECT_EQ(report["offer"]["fail_count"], 0) << "the win started the count again";
    EXPECT_EQ(report["offer"]["shown"], false);
    EXPECT_EQ(report["screens"], (nlohmann::json{"GameUI"}));
}

// A new player's first session: the menu, the first level with the hand, a win, the completed screen and
// its continue, the starter pack bought in the store from the HUD, then quitting. The next start opens on
// the menu at the level they reached, with what they bought.
TEST_F(PlaySubcommand, ANewPlayersFirstSessionIsKeptForTheirNextStart) {
    const nlohmann::json atFirst = Play("wait 3\ntap playButton\nwait 1\n");
    ASSERT_FALSE(atFirst.is_null()) << last.output;
    EXPECT_TRUE(HasElement(atFirst["ui"], "handGlyph")) << "the hand shows how to drag a bus";
    std::filesystem::remove_all(folder.Path() / "data");

    const nlohmann::json report = Play(
        std::string("wait 3\n"                                                    // the main menu
                    "tap playButton\nwait 1\n"                                    // the first level
                    "press 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\nwait 8\n" // won: the completed screen
                    "tap ContinueButton\nwait 2\n"                                // the second level
                    "tap coinBadge\nframes 2\n"                                   // the store, from the HUD
                    "tap starterpack\nframes 2\ntap SandboxConfirmButton\nframes 2\n"
                    "tap StoreCloseButton\nframes 2\n"
                    "restart\nwait 3\n"));
    ASSERT_FALSE(report.is_null()) << last.output;
    ASSERT_EQ(report["earlier_runs"].size(), 1u);
    const nlohmann::json& first = report["earlier_runs"][0];
    EXPECT_EQ(Count(first["events"], "OnLevelCompleted"), 1);
    EXPECT_EQ(Count(first["events"], "OnLevelLoaded"), 3) << "the start, play, continue";

    EXPECT_EQ(report["screens"], nlohmann::json::array({"MainMenuUI"})) << report["screens"].dump();
    EXPECT_TRUE(HasElement(report["ui"], "levelText", "Level 2"));
    EXPECT_EQ(report["save"]["Level"], 1);
    EXPECT_EQ(report["boosters"], (nlohmann::json{{"passenger", 5}, {"freeze", 4}}));
    EXPECT_GE(report["coins"], 505) << "the starter pack's 500 and continue's 5";
    EXPECT_EQ(report["save"]["Coin"], report["coins"]);
}

// The starter pack bought from the menu's store, then the game stopped dead: the next start has its coins
// and boosters, and the same purchase delivered again before the kill had given nothing more.
TEST_F(PlaySubcommand, TheStarterPackSurvivesAKillAndIsGrantedOnce) {
    const nlohmann::json report = Play("wait 3\ntap ShopTab\nwait 0.5\ntap MenuStoreButton\nframes 2\ntap "
                                       "starterpack\nframes 2\nstore complete\nstore redeliver\n"
                                       "kill\nwait 3\n");
    ASSERT_FALSE(report.is_null()) << last.output;
    EXPECT_EQ(report["coins"], 500);
    EXPECT_EQ(report["boosters"], (nlohmann::json{{"passenger", 5}, {"freeze", 4}}));
    EXPECT_EQ(report["save"]["Coin"], 500);
    EXPECT_EQ(report["save"]["unscrewBoosterCount"], 5);
    EXPECT_EQ(report["save"]["FreezeTimeBoosterCount"], 4);
}

// The sound switched off in the settings, then the game stopped dead: the next start keeps it off.
TEST_F(PlaySubcommand, TheSoundSwitchedOffStaysOffAfterAKill) {
    const char* const openSettings = "wait 3\ntap playButton\nframes 2\ntap SettingsButton\nframes 2\n";
    const nlohmann::json report =
        Play(std::string(openSettings) + "tap SoundButton\nframes 2\nkill\n" + openSettings);
    ASSERT_FALSE(report.is_null()) << last.output;
    EXPECT_EQ(report["save"].value("SoundsActive", 1), 0);
    // the switch shows its grey "OFF" mark, which covers its look only while it is off
    const nlohmann::json& ui = report["ui"];
    const auto sound = std::find_if(
        ui.begin(), ui.end(), [](const nlohmann::json& element) { return element["name"] == "SoundButton"; });
    ASSERT_NE(sound, ui.end()) << ui.dump(1);
    ASSERT_NE(sound + 1, ui.end());
    EXPECT_EQ((*(sound + 1))["name"], "offMark");
}

// Continue pressed on the completed screen, then the game stopped dead at once, with the coins still in
// the air: the next start has the five coins, credited once.
TEST_F(PlaySubcommand, ContinuesRewardSurvivesAKillWhileItsCoinsFly) {
    const nlohmann::json report =
        Play(std::string(kWinFirstLevel) + "wait 5\ntap ContinueButton\nframes 2\nkill\nwait 3\n");
    ASSERT_FALSE(report.is_null()) << last.output;
    ASSERT_EQ(report["earlier_runs"].size(), 1u);
    EXPECT_EQ(report["save"]["Coin"], report["coins"]);
    EXPECT_EQ(report["coins"], ComboCoins(report["earlier_runs"][0]["events"]) + 5);
}

// Quitting and starting again, or stopping dead and starting again, on the same data folder: the won
// level is in the save, and the game goes on from it.
class PlaySubcommandStartsAgain : public PlaySubcommand, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlaySubcommandStartsAgain, TheSaveKeepsTheWinAndTheGameGoesOnFromIt) {
    const nlohmann::json report =
        Play(std::string(kWinFirstLevel) + GetParam() + "\nwait 3\ntap playButton\nframes 2\n");
    ASSERT_FALSE(report.is_null()) << last.output;
    ASSERT_EQ(report["earlier_runs"].size(), 1u);
    EXPECT_EQ(report["earlier_runs"][0]["ended"], GetParam());
    EXPECT_EQ(Count(report["earlier_runs"][0]["events"], "OnLevelCompleted"), 1);
    EXPECT_EQ(Names(report["events"]).front(), "OnSplashScreenFinished") << "a fresh start";
    EXPECT_EQ(report["save"]["Level"], 1);
    EXPECT_EQ(report["level"]["name"], "Intro2");
    EXPECT_EQ(report["level"]["number"], 2);
}

INSTANTIATE_TEST_SUITE_P(Ends, PlaySubcommandStartsAgain, ::testing::Values("restart", "kill"));

// The report less its log, whose lines name the data folder and the loading screen's wall-clock times.
nlohmann::json WithoutLog(nlohmann::json report) {
    report.erase("log");
    for (nlohmann::json& run : report["earlier_runs"]) {
        run.erase("log");
    }
    return report;
}

// A game recorded on a data folder whose save already holds a won level, with a kill in it: the recording
// holds the seed, the save as the game started, every frame and the kill, and replayed on an empty data
// folder it gives the same report.
TEST_F(PlaySubcommand, ARecordingReplaysFrameForFrameToTheSameReportOnAnEmptyDataFolder) {
    ASSERT_FALSE(Play(kWinFirstLevel).is_null()) << last.output;
    const auto recording = folder.Path() / "recording.txt";
    const nlohmann::json recorded =
        Play("wait 3\ntap playButton\nwait 1\npress 1 1\nmove 0 3\nframes 10\nrelease\nwait 2\nkill\n"
             "wait 3\ntap playButton\nwait 2\n",
             "--record " + Quoted(recording));
    ASSERT_FALSE(recorded.is_null()) << last.output;
    ASSERT_EQ(recorded["earlier_runs"].size(), 1u);
    EXPECT_EQ(recorded["level"]["name"], "Intro2");

    std::ifstream in(recording);
    std::map<std::string, int> verbs;
    for (std::string line; std::getline(in, line);) {
        verbs[line.substr(0, line.find(' '))] += 1;
    }
    EXPECT_EQ(verbs["seed"], 1);
    EXPECT_EQ(verbs["kill"], 1);
    EXPECT_GE(verbs["save"], 1) << "the save the game started on";
    EXPECT_GT(verbs["frame"], 300);
    for (const auto& [verb, count] : verbs) {
        EXPECT_TRUE(verb == "#" || verb == "seed" || verb == "screen" || verb == "save" || verb == "frame" ||
                    verb == "kill")
            << verb;
    }

    const auto replay = RunCurbside("--data-dir " + Quoted(folder.Path() / "replay") + " play " +
                                    Quoted(recording) + " --json");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(WithoutLog(nlohmann::json::parse(replay.output)), WithoutLog(recorded));
}

// A hand-edited save may hold keys with blanks, comment marks or bytes that are not UTF-8: a game recorded
// on it replays on an empty data folder to the same report, those keys included.
TEST_F(PlaySubcommand, ARecordingKeepsEverySaveKeyHoweverItIsSpelt) {
    {
        engine::KeyValueStore save;
        std::filesystem::create_directories(folder.Path() / "data");
        save.Open(folder.Path() / "data" / "save.db");
        save.SetInts({{"my key", 3}, {"# not a comment", 4}, {"\xff\xfe", 5}, {"Coin", 250}});
    }
    const auto recording = folder.Path() / "recording.txt";
    const nlohmann::json recorded = Play("wait 3\n", "--record " + Quoted(recording));
    ASSERT_FALSE(recorded.is_null()) << last.output;
    EXPECT_EQ(recorded["save"]["my key"], 3);
    EXPECT_EQ(recorded["save"]["# not a comment"], 4);
    EXPECT_EQ(recorded["save"]["\ufffd\ufffd"], 5) << "shown as JSON can carry it";
    EXPECT_EQ(recorded["coins"], 250);

    const auto replay = RunCurbside("--data-dir " + Quoted(folder.Path() / "replay") + " play " +
                                    Quoted(recording) + " --json");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(WithoutLog(nlohmann::json::parse(replay.output)), WithoutLog(recorded));
}

TEST_F(PlaySubcommand, ALevelNameStartsAtThatCatalogueLevelAsIfTheSaveStoodThere) {
    const nlohmann::json report = Play("wait 3\n", "--level Level3");
    ASSERT_FALSE(report.is_null()) << last.output;
    EXPECT_EQ(report["level"],
              (nlohmann::json{{"index", 5}, {"name", "Level3"}, {"number", 6}, {"difficulty", 1}}));
    EXPECT_EQ(report["save"]["Level"], 5);
}

TEST_F(PlaySubcommand, ALayoutFileIsTriedWithTheTryLevelTimeAndTheSaveStays) {
    std::ifstream shipped(std::filesystem::path(CURBSIDE_ASSETS_DIR) / "levels" / "Level4.json");
    std::stringstream layout;
    layout << shipped.rdbuf();
    const auto file = folder.Write("Tried.json", layout.str());
    const nlohmann::json report = Play("wait 3\n", "--level " + Quoted(file));
    ASSERT_FALSE(report.is_null()) << last.output;
    EXPECT_EQ(report["level"]["name"], "Tried");
    const auto& events = report["events"];
    const auto loaded = std::find_if(events.begin(), events.end(), [](const nlohmann::json& event) {
        return event["name"] == "OnLevelLoaded";
    });
    ASSERT_NE(loaded, events.end());
    EXPECT_EQ((*loaded)["time"], 360);
    EXPECT_EQ((*loaded)["difficulty"], 0);
    EXPECT_FALSE(report["save"].contains("Level"));
}

TEST_F(PlaySubcommand, ALevelTheCatalogueDoesNotPlayOrThatIsNotShippedIsNamed) {
    const auto file = folder.Write("script.txt", "wait 3\n");
    const auto result = RunCurbside("--data-dir " + Quoted(folder.Path() / "data") + " play " + Quoted(file) +
                                        " --level NoSuchLevel",
                                    true);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("play: --level NoSuchLevel: expected a layout name"), std::string::npos)
        << result.output;
}

TEST_F(PlaySubcommand, TapsTheHudsRetryByItsNameAndByItsShownText) {
    const nlohmann::json report =
        Play("wait 3\ntap playButton\nframes 2\ntap retryButtonBadge\nframes 2\ntap \u21bb\nframes 2\n");
    ASSERT_FALSE(report.is_null()) << last.output;
    EXPECT_EQ(Count(report["events"], "OnLevelRetryClicked"), 2) << report["events"].dump(1);
    EXPECT_EQ(Count(report["events"], "OnLevelLoaded"), 4) << "the start, play and two retries";
}

TEST_F(PlaySubcommand, AnUnknownUiElementIsAnErrorThatListsWhatIsOnScreen) {
    const auto file = folder.Write("script.txt", "wait 3\ntap NoSuchButton\n");
    const auto result =
        RunCurbside("--data-dir " + Quoted(folder.Path() / "data") + " play " + Quoted(file), true);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("play: tap \"NoSuchButton\" is not a UI element of the game; on screen: "),
              std::string::npos)
        << result.output;
}

struct FailingScript {
    const char* name;
    const char* script;
    int step;       // the failing step, counted from 1 among the script's actions
    size_t earlier; // runs played out before the failing one
};

void PrintTo(const FailingScript& failing, std::ostream* os) {
    *os << failing.name;
}

class PlaySubcommandFails : public PlaySubcommand, public ::testing::WithParamInterface<FailingScript> {};

// With --json a failed step still prints the report, the game as the step left it, with the step and the
// error in it, and the command fails; a run before a restart fails the same way in its own process.
TEST_P(PlaySubcommandFails, WithJsonPrintsTheReportWithTheFailedStepAndItsError) {
    const auto file = folder.Write("script.txt", GetParam().script);
    const auto result =
        RunCurbside("--data-dir " + Quoted(folder.Path() / "data") + " play " + Quoted(file) + " --json");
    EXPECT_EQ(result.exitCode, 1);
    const nlohmann::json report = nlohmann::json::parse(result.output, nullptr, false);
    ASSERT_TRUE(report.is_object()) << result.output;
    EXPECT_EQ(report["failure"]["step"], GetParam().step) << report["failure"].dump();
    const std::string error = report["failure"]["error"];
    EXPECT_NE(error.find("tap \"NoSuchButton\" is not a UI element of the game"), std::string::npos) << error;
    EXPECT_TRUE(HasElement(report["ui"], "playButton")) << "the main menu the step was tried on";
    EXPECT_EQ(report["earlier_runs"].size(), GetParam().earlier);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PlaySubcommandFails,
    ::testing::Values(FailingScript{"InTheOnlyRun", "wait 3\ntap NoSuchButton\nframes 2\n", 2, 0},
                      FailingScript{"AfterARestart", "frames 2\nrestart\nwait 3\ntap NoSuchButton\n", 4, 1},
                      FailingScript{"BeforeAKill", "wait 3\ntap NoSuchButton\nkill\nframes 2\n", 2, 0}),
    [](const testing::TestParamInfo<FailingScript>& info) { return std::string(info.param.name); });

} // namespace
