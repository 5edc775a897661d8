/*
 * Runs the built game's autoplay command as a separate process and judges it by its exit code, its
 * printed report and the files it leaves. The report has one line per level and a total at the
 * end, which two regular expressions take apart. Temporary folders keep the saves of different
 * tests apart, and a local server stands in for the remote configuration. Cases that look for
 * messages or loader output have standard error joined to the output.
 */
#include "tests/app/CommandRun.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using app_test::Quoted;
using app_test::RunCurbside;
using testing_support::LoopbackServer;

// The groups are the level's number, its layout name, the result, the seconds left and the moves.
const std::regex kLevelLine(R"(level +(\d+) +(\S+) +(won|failed) +(\d+) s left +(\d+) moves)");
// Matches a line such as "total: 5 won of 5 played, 61.2 s of game time, 0.84 s wall time": one
// decimal for game time, two for wall time.
const std::regex
    kTotalLine(R"(total: (\d+) won of (\d+) played, (\d+\.\d) s of game time, (\d+\.\d\d) s wall time)");

TEST(AutoplayCommand, WinsTheFirstLevelsInTheOrderOfTheBundledCatalogue) {
    const std::vector<std::string> first{"Level1", "Intro2", "Intro3", "Intro4", "Level2"};
    testing_support::TempFolder folder;
    const auto result = RunCurbside("--data-dir " + Quoted(folder.Path()) + " autoplay --seed 7 --levels " +
                                    std::to_string(first.size()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const int played = static_cast<int>(first.size());
    // Five level lines and the total make six; standard error is dropped here, so log lines sent
    // there cannot upset the count.
    ASSERT_EQ(result.lines.size(), first.size() + 1) << result.output;
    for (int level = 0; level < played; ++level) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(result.lines[level], match, kLevelLine)) << result.lines[level];
        EXPECT_EQ(match[1], std::to_string(level + 1));
        EXPECT_EQ(match[2], first[level]);
        EXPECT_EQ(match[3], "won");
    }
    std::smatch total;
    ASSERT_TRUE(std::regex_match(result.lines[played], total, kTotalLine)) << result.lines[played];
    EXPECT_EQ(total[1], std::to_string(played));
    EXPECT_EQ(total[2], std::to_string(played));
    // This is simulated time, not wall time, so a fast machine does not make the check fail.
    EXPECT_GT(std::stod(total[3]), 5.0);
}

TEST(AutoplayCommand, KeepsItsSaveAndAnalyticsInTheDataFolderGivenAndSaysSo) {
    testing_support::TempFolder folder;
    const auto result = RunCurbside("autoplay --levels 1 --data-dir " + Quoted(folder.Path()), true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Autoplay: save and analytics in " + folder.Path().string()),
              std::string::npos)
        << result.output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "save.db"));
    EXPECT_GT(std::filesystem::file_size(folder.Path() / "analytics" / "events.jsonl"), 0u);

    // The same folder is used again: the first run's win on Level1 is in its save, so the second
    // run begins at Intro2 although it too asks for one level.
    const auto again = RunCurbside("autoplay --levels 1 --data-dir " + Quoted(folder.Path()));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(again.output, match, kLevelLine)) << again.output;
    EXPECT_EQ(match[2], "Intro2") << "the saved progress is played on";
}

TEST(AutoplayCommand, WithoutADataFolderItPlaysInAThrowAwayOneAndSaysWhich) {
    testing_support::TempFolder home;
    // The assignment goes in front of the executable, so the shell sets the variable for this one
    // process and the tests' own environment stays as it is.
    const auto result =
        RunCurbside("autoplay --levels 1", true,
                    "XDG_DATA_HOME=" + Quoted(home.Path()) + " " + Quoted(app_test::Executable()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(result.output, match,
                                  std::regex("Autoplay: save and analytics in the throw-away folder (\\S+)")))
        << result.output;
    // The path is taken from the printed message, so this checks the very folder that the run said
    // it used.
    EXPECT_FALSE(std::filesystem::exists(match[1].str())) << "removed at the end";
    EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << "the player's data folder is left alone";
    EXPECT_EQ(result.output.find("events go to  only"), std::string::npos) << result.output;
}

TEST(AutoplayCommand, PlaysTheCatalogueServedAtTheRemoteConfigurationUrl) {
    LoopbackServer server;
    // LevelOrder puts id 4 before id 1, unlike the bundled catalogue, which starts with Level1.
    // Three levels are asked for but the order holds two, so the third comes from LoopLevelOrder:
    // Level4, Level1, Level1.
    server.Answer("GET", "/config", {200, R"({"level_data": {
        "levelDatas": [{"id": 4, "level": "Level4", "time": 99, "difficulty": 1},
                       {"id": 1, "level": "Level1", "time": 45, "difficulty": 0}],
        "LevelOrder": "4,1", "LoopLevelOrder": "1"}})"});
    testing_support::TempFolder folder;
    const auto result = RunCurbside("--data-dir " + Quoted(folder.Path()) + " --remote-config-url " +
                                    server.Url("/config") + " autoplay --levels 3");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_EQ(result.lines.size(), 4u) << result.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_match(result.lines[0], match, kLevelLine));
    EXPECT_EQ(match[2], "Level4");
    // The seconds left cannot exceed the 99 that the served entry gives this level.
    EXPECT_LE(std::stoi(match[4]), 99);
    ASSERT_TRUE(std::regex_match(result.lines[1], match, kLevelLine));
    EXPECT_EQ(match[2], "Level1");
    ASSERT_TRUE(std::regex_match(result.lines[2], match, kLevelLine));
    EXPECT_EQ(match[2], "Level1") << "the third level is the loop's first";
    EXPECT_TRUE(std::regex_search(result.lines[3], std::regex("^total: 3 won of 3 played")));
    // One request serves the three levels; the catalogue is not fetched again for each.
    EXPECT_EQ(server.RequestCount("/config"), 1);
}

TEST(AutoplayCommand, ARemoteAddressThatIsNotHttpIsRefusedOnTheCommandLine) {
    const auto result = RunCurbside("--remote-config-url file:///etc/passwd autoplay", true);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("--remote-config-url: expected an http:// or https:// URL"),
              std::string::npos)
        << result.output;
}

// A headless run opens no window, no sound device and no network connection, so it starts without the
// libraries those need: the dynamic loader, asked to, names each library it loads.
TEST(AutoplayCommand, StartsWithoutTheWindowSoundAndNetworkLibraries) {
    // With LD_DEBUG=files the glibc loader writes its trace to standard error, so that stream has
    // to be joined to the output.
    const auto result =
        RunCurbside("autoplay --levels 1", true, "LD_DEBUG=files " + Quoted(app_test::Executable()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // A control for the loop below: if the loader printed nothing, the searches for unwanted
    // libraries would pass without proving anything.
    ASSERT_NE(result.output.find("file=libsqlite3"), std::string::npos) << "the loader names no libraries";
    for (const char* library :
         {"libSDL2", "libasound", "libX11", "libcurbside_http", "libcpp-httplib", "libssl", "libcrypto"}) {
        // The names carry no version, so "file=libssl" also finds a library listed as libssl.so.3.
        EXPECT_EQ(result.output.find(std::string("file=") + library), std::string::npos) << library;
    }
}

} // namespace
