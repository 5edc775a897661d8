/*
 * Runs the curbside command on small scripts and recordings and checks its exit code and JSON
 * report against what the drags or the replay must produce. Inputs and recordings live in a
 * temporary folder of each test, and a report is parsed only once the exit code is known to be 0.
 * Replays and repeated runs are judged either by Outcome, which narrows a report to its events,
 * grid, buses and queues, or by the whole output text. Refused input must end with code 2 and a
 * message that names the file.
 */
#include "tests/app/CommandRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using app_test::Quoted;
using app_test::RunCurbside;

TEST(RunScriptCommand, PlaysAStarterLevelAndReportsTheLotTheQueuesAndTheEvents) {
    testing_support::TempFolder folder;
    // The blue bus below the corner's blue bus walls both in until it is dragged out, as the hand shows.
    const auto script =
        folder.Write("win.txt", "wait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\nwait 8\n");
    const auto result = RunCurbside("run-script Level1 " + Quoted(script) + " --json");
    // Stops the test with the raw output shown, since parsing text that is not JSON would throw
    // and hide the command's own message.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json report = nlohmann::json::parse(result.output);
    EXPECT_EQ(report["grid"]["width"], 4);
    // 24 cells at a width of 4 make 6 rows, so the queue head expected at 3 5 below stands in the
    // last column and the last row, counted from 0.
    EXPECT_EQ(report["grid"]["cells"].size(), 24u);
    EXPECT_EQ(report["buses"].size(), 3u);
    // The script pressed cell 0 1 and its last move was to 1 0, which is where this bus must have
    // come to rest.
    EXPECT_EQ(report["buses"][1]["anchor"], nlohmann::json::array({1, 0}));
    EXPECT_TRUE(report["buses"][0]["full"]);
    EXPECT_EQ(report["queues"].size(), 3u);
    EXPECT_EQ(report["queues"][0]["head"], nlohmann::json::array({3, 5}));
    EXPECT_EQ(report["queues"][0]["waiting"], 0);
    std::vector<std::string> names;
    for (const auto& event : report["events"]) {
        names.push_back(event["name"]);
    }
    // The first and last names pin the order as well as the presence of the events: ending comes
    // before the play, and nothing may follow the win.
    EXPECT_EQ(names.front(), "OnLevelEnded");
    EXPECT_EQ(names.back(), "OnLevelCompleted");
    EXPECT_EQ(report["events"][1]["level"], 0) << "payload fields come with the event";
    EXPECT_TRUE(report["log"].is_array());
}

TEST(RunScriptCommand, ADragMovesTheBusInTheReport) {
    testing_support::TempFolder folder;
    // A single move to a cell two columns and two rows away: pressed at 0 1 and released over 2 3,
    // the bus must report 2 3 as its anchor.
    const auto script = folder.Write("drag.txt", "press 0 1\nmove 2 3\nframes 20\nrelease\nframes 2\n");
    const auto result = RunCurbside("run-script Level1 " + Quoted(script) + " --json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json report = nlohmann::json::parse(result.output);
    EXPECT_EQ(report["buses"][1]["anchor"], nlohmann::json::array({2, 3}));
}

// A starter layout of a piece of the lot, played to its win by a script; the report tells of the piece.
struct FeatureWin {
    // Also the suffix of the generated test name, so it must be unique among the cases and hold
    // only letters, digits and underscores.
    const char* level;
    const char* script;
    const char* feature;     // the key of the piece under "features"
    nlohmann::json expected; // that piece as the report has it at the end
};

// GoogleTest finds this overload by argument lookup and prints the level's name for a failing
// case; without it the struct would be shown as raw bytes.
void PrintTo(const FeatureWin& c, std::ostream* os) {
    *os << c.level;
}

class RunScriptCommandFeatureWin : public ::testing::TestWithParam<FeatureWin> {};

TEST_P(RunScriptCommandFeatureWin, PlaysTheStarterLayoutToItsWin) {
    testing_support::TempFolder folder;
    const auto script = folder.Write("win.txt", GetParam().script);
    const auto result =
        RunCurbside(std::string("run-script ") + GetParam().level + " " + Quoted(script) + " --json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json report = nlohmann::json::parse(result.output);
    const auto& events = report["events"];
    // Exactly one completion is required, so a win announced twice fails just as a level left
    // unfinished does.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const nlohmann::json& event) { return event["name"] == "OnLevelCompleted"; }),
              1)
        << events.dump(1);
    // The value is compared whole, so a key added to or lost from the piece's report fails here
    // even when the other values are right.
    EXPECT_EQ(report["features"][GetParam().feature], GetParam().expected);
}

// Each case ends in the spent state of its piece: the tunnel has no buses left, the crowd has
// nobody waiting or walking, and the gates are open. Two cases may share a feature, as Level8 and
// Level9 do, but not a level, because the level names the test.
INSTANTIATE_TEST_SUITE_P(
    Levels, RunScriptCommandFeatureWin,
    ::testing::Values(
        // the red bus is pushed out in place; the blue one, whose way out the red bus now blocks, is dragged
        FeatureWin{"Level6", "wait 1\ntap 1 3\nwait 6\npress 1 3\nmove 3 3\nmove 3 2\nrelease\nwait 8\n",
                   "tunnels",
                   nlohmann::json::parse(R"([{"cell": [1, 3], "direction": "Vertical", "left": [], "count": 0,
                                             "bus": null}])")},
        // the red bus, half filled from the queue, is put down below the crowd, which fills it
        FeatureWin{
            "Level7", "wait 4\npress 3 0\nmove 1 1\nmove 1 2\nframes 12\nrelease\nwait 8\n", "peopleAreas",
            nlohmann::json::parse(R"([{"cell": [1, 3], "color": "Red", "waiting": 0, "walking": 0}])")},
        // the yellow bus on the head cell is moved aside; the gate lifts as the buses drive off
        FeatureWin{"Level8", "wait 1\npress 4 5\nmove 3 5\nframes 12\nrelease\nwait 10\n", "tollgates",
                   nlohmann::json::parse(R"([{"open": true}])")},
        // the locked red bus opens with its first passenger and is then moved off the yellow one's side
        FeatureWin{"Level9", "wait 4\npress 1 1\nmove 2 3\nframes 12\nrelease\nwait 10\n", "tollgates",
                   nlohmann::json::parse(R"([{"open": true}])")}),
    [](const auto& info) { return std::string(info.param.level); });

// Every event with its time, the lot and the queues of a run's JSON report.
nlohmann::json Outcome(const std::string& report) {
    const nlohmann::json parsed = nlohmann::json::parse(report);
    // Anything else in the report, such as its log, is left out, so a difference there does not
    // make two runs count as unequal.
    return {{"events", parsed["events"]},
            {"grid", parsed["grid"]},
            {"buses", parsed["buses"]},
            {"queues", parsed["queues"]}};
}

TEST(RunScriptCommand, TheSameSeedAndScriptPlayTheSameRunInTwoProcesses) {
    testing_support::TempFolder folder;
    const auto script =
        folder.Write("win.txt", "wait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\nwait 8\n");
    // One command string serves both runs, so the seed, the layout and the script cannot drift
    // apart between them.
    const std::string command = "--seed 12 run-script Level1 " + Quoted(script) + " --json";
    const auto first = RunCurbside(command);
    const auto second = RunCurbside(command);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Guards the comparison below, which two runs that both reported next to nothing would pass as
    // well.
    EXPECT_GT(Outcome(first.output)["events"].size(), 5u);
    EXPECT_EQ(Outcome(second.output), Outcome(first.output));
}

TEST(RunScriptCommand, ARecordingReplaysToTheSameEventsLotAndQueues) {
    testing_support::TempFolder folder;
    const auto script =
        folder.Write("win.txt", "wait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\nwait 8\n");
    const auto recording = folder.Path() / "recording.txt";
    // The options stand after the subcommand here and before it in other tests, so both places
    // have to be accepted.
    const auto played =
        RunCurbside("run-script Level1 " + Quoted(script) + " --json --seed 4 --record " + Quoted(recording));
    ASSERT_EQ(played.exitCode, 0) << played.output;

    // no --seed: the recording has it
    const auto replayed = RunCurbside("run-script Level1 " + Quoted(recording) + " --json");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(Outcome(replayed.output), Outcome(played.output));
    // Shows that the runs compared above reached the win, so their equality covers the whole level
    // and not just its opening.
    EXPECT_EQ(Outcome(played.output)["events"].back()["name"], "OnLevelCompleted");
}

TEST(RunScriptCommand, ARecordingThatCannotBeWrittenIsNamedAndNothingIsPlayed) {
    testing_support::TempFolder folder;
    const auto script = folder.Write("win.txt", "wait 1\n");
    // The folder is never created, so the recording file cannot be opened for writing.
    const auto missing = folder.Path() / "no-such-folder" / "recording.txt";
    const auto result =
        RunCurbside("--record " + Quoted(missing) + " run-script Level1 " + Quoted(script), true);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find(missing.string() + ": expected a file the recording can be written to"),
              std::string::npos)
        << result.output;
}

TEST(RunScriptCommand, AWholeGamesRecordingReplaysFromTheLoadingScreenWithTheSaveItStartedWith) {
    testing_support::TempFolder folder;
    const std::string dataDir = Quoted(folder.Path() / "data");
    // Winning a level first moves the save on to level 1. On an untouched save the game would
    // start at level 0, and a replay that ignored the recorded save could not be told from a right
    // one.
    ASSERT_EQ(RunCurbside("autoplay --levels 1 --data-dir " + dataDir).exitCode, 0) << "the first level won";
    const auto recording = folder.Path() / "game.txt";
    const auto played = RunCurbside("--headless --frames 240 --seed 6 --data-dir " + dataDir + " --record " +
                                    Quoted(recording));
    ASSERT_EQ(played.exitCode, 0) << played.output;

    // The word game takes the place of a layout name. The replay is not pointed at the data
    // folder, so the level it starts on has to come from the recording.
    const auto replayed = RunCurbside("run-script game " + Quoted(recording) + " --json");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    const nlohmann::json report = nlohmann::json::parse(replayed.output);
    // Takes the first level loaded, which is the one the save decides.
    const auto loaded =
        std::find_if(report["events"].begin(), report["events"].end(),
                     [](const nlohmann::json& event) { return event["name"] == "OnLevelLoaded"; });
    ASSERT_NE(loaded, report["events"].end()) << report["events"].dump(1);
    EXPECT_EQ((*loaded)["level"], 1) << "the save's level, as the recorded game had it";
    // A second replay must give the same text to the last character, log included, which is
    // stricter than comparing by Outcome.
    EXPECT_EQ(RunCurbside("run-script game " + Quoted(recording) + " --json").output, replayed.output);
}

TEST(RunScriptCommand, AWholeGamesRecordingTakesNoCellActions) {
    testing_support::TempFolder folder;
    // The first two lines are ones a whole game's recording may hold. The tap on a cell is a valid
    // action in a layout's script, so it is refused here for the kind of run and not for its
    // spelling.
    const auto script = folder.Write("game.txt", "seed 1\nframe 0.02\ntap 1 1\n");
    const auto result = RunCurbside("run-script game " + Quoted(script), true);
    EXPECT_EQ(result.exitCode, 2);
    // The output is compared whole, so a report or a second message beside this one would fail the
    // test.
    EXPECT_EQ(result.output,
              script.string() +
                  ": expected only seed, screen, save and frame lines in the recording of a whole game\n");
}

TEST(RunScriptCommand, ABadScriptLineIsNamedAndNothingIsPlayed) {
    testing_support::TempFolder folder;
    const auto script = folder.Write("bad.txt", "wait 1\njump 2 3\n");
    const auto result = RunCurbside("run-script Level1 " + Quoted(script), true);
    EXPECT_EQ(result.exitCode, 2);
    // A single line of output means that no report was printed, although the wait ahead of the bad
    // line is valid by itself.
    ASSERT_EQ(result.lines.size(), 1u) << result.output;
    // The 2 after the path is the line of the script counted from 1: wait 1 is the first line and
    // jump 2 3 the second. The list of verbs is part of the expected text, so a new verb has to be
    // added here too.
    EXPECT_EQ(result.lines[0], script.string() +
                                   ":2: expected one of wait, frames, press, move, release, "
                                   "tap, focus, restart, kill, store, seed, screen, frame, save, found "
                                   "\"jump\"");
}

} // namespace
