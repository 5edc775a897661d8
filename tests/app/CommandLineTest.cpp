/*
 * Checks how the built game reads its command line, by running it and looking at the exit code and
 * the output. Shared options must have the same effect on either side of the subcommand, --record
 * must be turned down for commands that cannot be replayed, and an unknown option must still fail.
 * To compare two runs, the parts that differ by nature, timings and folder names, are evened out
 * first.
 */
#include "tests/app/CommandRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using app_test::Quoted;
using app_test::RunCurbside;

// What a run prints, less the wall time it took and the loading screen's wall-clock marks.
std::string WithoutWallTime(const std::string& output) {
    // Real time differs from run to run: "0.84 s wall time" becomes "wall time", and "512 ms after
    // start" becomes "after start". Game time is left in, so a difference there still shows.
    const std::string lessTotal =
        std::regex_replace(output, std::regex(R"(\d+\.\d\d s wall time)"), "wall time");
    return std::regex_replace(lessTotal, std::regex(R"(\d+ ms after start)"), "after start");
}

TEST(CommandLine, OptionsOfTheWholeProgramAreTakenAfterTheSubcommandToo) {
    testing_support::TempFolder folder;
    const auto script = folder.Write("drag.txt", "press 0 1\nmove 2 3\nframes 20\nrelease\nwait 3\n");
    struct Case {
        const char* name;
        std::string before; // the options before the subcommand
        std::string after;  // the same options after it
    };
    // Autoplay saves its progress, so each run needs a folder of its own; in a shared one the
    // second run would go on from where the first stopped.
    const std::string firstDir = Quoted(folder.Path() / "first");
    const std::string secondDir = Quoted(folder.Path() / "second");
    for (const Case& c : {
             Case{"autoplay", "--seed 5 --data-dir " + firstDir + " autoplay --levels 2",
                  "autoplay --levels 2 --seed 5 --data-dir " + secondDir},
             Case{"run-script", "--seed 3 --log-level warning run-script Level1 " + Quoted(script),
                  "run-script Level1 " + Quoted(script) + " --seed 3 --log-level warning"},
         }) {
        const auto before = RunCurbside(c.before, true);
        const auto after = RunCurbside(c.after, true);
        ASSERT_EQ(before.exitCode, 0) << c.name << "\n" << before.output;
        ASSERT_EQ(after.exitCode, 0) << c.name << "\n" << after.output;
        // Turning "second" into "first" makes the two data folder paths read the same.
        EXPECT_EQ(WithoutWallTime(std::regex_replace(after.output, std::regex("second"), "first")),
                  WithoutWallTime(before.output))
            << c.name;
    }
}

TEST(CommandLine, ARecordingOfACommandThatCannotBeReplayedIsRefusedBeforeItRuns) {
    testing_support::TempFolder folder;
    const auto recording = folder.Path() / "recording.txt";
    for (const std::string command : {"autoplay --levels 1", "inspect Level1", "validate"}) {
        const auto result = RunCurbside(command + " --record " + Quoted(recording), true);
        EXPECT_NE(result.exitCode, 0) << command;
        // The message names the subcommand alone: "inspect Level1" is cut to "inspect", while
        // "validate" has no space and stays whole.
        EXPECT_NE(result.output.find("--record: expected a run of the game, of play or of run-script, not " +
                                     command.substr(0, command.find(' '))),
                  std::string::npos)
            << result.output;
        // An autoplay run would print lines starting with "level ", so their absence shows that
        // the refusal came before play.
        EXPECT_EQ(result.output.find("level "), std::string::npos) << command << " ran: " << result.output;
        EXPECT_FALSE(std::filesystem::exists(recording)) << command;
    }
}

TEST(CommandLine, AnOptionNoneTakesIsStillRefused) {
    const auto result = RunCurbside("autoplay --levels 1 --no-such-option", true);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("--no-such-option"), std::string::npos) << result.output;
}

} // namespace
