#include "tests/app/CommandRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A data folder under a plain file can never be made, whoever runs the game (root included).
TEST(DataFolder, OneThatCannotBeWrittenStillStartsWithTheLogOnTheConsole) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Write("not-a-folder", "a file");
    const app_test::CommandResult result = app_test::RunCurbside(
        "--data-dir " + app_test::Quoted(file / "curbside") + " --headless --frames 120", true);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("logging to the console only"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Stopped after 120 frames"), std::string::npos) << result.output;
}

} // namespace
