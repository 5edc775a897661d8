/*
 * Runs the validate command on shipped levels and on small layouts written to a temporary folder,
 * and compares what it prints. The output has a fixed form: a line for each problem, beginning
 * with the file's path, then one line with the counts. Most tests compare the whole list of lines,
 * so wording and order are part of what they hold fixed. The exit code is 0 when nothing is wrong
 * and 1 otherwise.
 */
#include "tests/app/CommandRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using app_test::CommandResult;
using app_test::Quoted;

// Runs `curbside validate <arguments>`.
CommandResult Validate(const std::string& arguments) {
    return app_test::RunCurbside("validate " + arguments);
}

// A layout without problems: one Red bus, twelve Red passengers and a camera that shows the lot.
// The camera test below edits this text, so the camera size must stay spelled as it is there and
// the object's closing brace must stay the last one.
constexpr const char* goodLayout = R"({"graphWidth": 4, "graphHeight": 6,
    "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]}],
    "passangers": [{"color": "Red", "count": 12}],
    "cameraPos": [8.2, 60, -21.5], "cameraAngle": [55, 0, 0], "cameraSize": 28.9})";

TEST(ValidateCommand, ShippedLevelsByDefault) {
    CommandResult result = Validate("");
    EXPECT_EQ(result.exitCode, 0);
    // With no problems the count is the only line; how many layouts ship is left open.
    ASSERT_EQ(result.lines.size(), 1u) << "no problem lines";
    EXPECT_NE(result.lines.back().find(" layouts checked, 0 with problems"), std::string::npos)
        << result.lines.back();
}

TEST(ValidateCommand, OneLinePerProblemThenTheCount) {
    testing_support::TempFolder folder;
    folder.Write("levels/A.json", goodLayout);
    // The bus type is a number where a name is expected.
    std::filesystem::path broken =
        folder.Write("levels/B.json", R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"busType": 2}]})");
    // Columns run from 0 to 3, so the Long bus at (3, 0) reaches into column 4. The last two items
    // share cell (0, 0), and the later one is blamed.
    std::filesystem::path crowded =
        folder.Write("levels/C.json", R"({"graphWidth": 4, "graphHeight": 6, "Items": [
        {"position": [3, 0], "busType": "Long", "ColorList": ["Red"]},
        {"position": [1, 1], "busType": "Square", "ColorList": ["Red"]},
        {"position": [0, 0], "busType": "Short", "ColorList": ["Red"]},
        {"position": [0, 0], "busType": "Short", "ColorList": ["Blue"]}]})");

    CommandResult result = Validate(Quoted(folder.Path() / "levels"));

    EXPECT_EQ(result.exitCode, 1);
    // The count is of files, not of problems: four lines come from two files, and A.json adds to
    // the total alone.
    EXPECT_EQ(
        result.lines,
        (std::vector<std::string>{
            broken.string() + ": Items[0].busType: expected one of Short, Long, Square, VeryLong, "
                              "DoubleShort, DoubleLong, got 2",
            crowded.string() + ": Items[0].position: cell (4, 0) is outside the 4 x 6 grid",
            crowded.string() + ": Items[1].busType: unknown bus type Square: expected Short, Long, VeryLong "
                               "or DoubleLong",
            crowded.string() + ": Items[3].position: cell (0, 0) is already taken by Items[2]",
            "3 layouts checked, 2 with problems"}));
}

// One file and one folder in a single call add up to one count, 1 + 1 = 2.
TEST(ValidateCommand, FilesAndFoldersTogether) {
    testing_support::TempFolder folder;
    std::filesystem::path single = folder.Write("One.json", goodLayout);
    folder.Write("more/Two.json", goodLayout);
    CommandResult result = Validate(Quoted(single) + " " + Quoted(folder.Path() / "more"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines, (std::vector<std::string>{"2 layouts checked, 0 with problems"}));
}

// The same lot with a side queue at its left: the camera that frames the lot alone leaves the queue's first
// places off the screen; no camera at all shows nothing.
TEST(ValidateCommand, ACameraThatLeavesAQueueOrTheLotOutOfViewIsAProblem) {
    testing_support::TempFolder folder;
    std::string sideQueue = goodLayout;
    // Goes in just before the closing brace; the leading comma continues the object.
    sideQueue.insert(sideQueue.rfind('}'), R"(, "queues": [{"position": [0, 3], "direction": "Left",
        "passengers": [{"color": "Red", "count": 12}]}])");
    std::string noCamera = goodLayout;
    // 18 is the length of the text being replaced, quotes included.
    noCamera.replace(noCamera.find("\"cameraSize\": 28.9"), 18, "\"cameraSize\": 0");
    const std::filesystem::path queued = folder.Write("Queued.json", sideQueue);
    const std::filesystem::path blind = folder.Write("Blind.json", noCamera);
    CommandResult result = Validate(Quoted(queued) + " " + Quoted(blind));
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.lines.size(), 4u) << testing::PrintToString(result.lines);
    // Lines follow the order of the arguments, so the queue's two come first. Only the start of
    // the screen's ratio is compared, and the rest is left open.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(result.lines[i].rfind(queued.string() + ": camera: on a 9:", 0), 0u) << result.lines[i];
        EXPECT_NE(result.lines[i].find(" the queue 3 place "), std::string::npos) << result.lines[i];
    }
    EXPECT_EQ(result.lines[2], blind.string() + ": cameraSize: expected a positive orthographic size, got 0");
    EXPECT_EQ(result.lines[3], "2 layouts checked, 2 with problems");
}

// A missing path counts neither as a layout nor as one with problems, yet the exit code is still
// 1: the counts alone do not tell whether the run succeeded.
TEST(ValidateCommand, MissingPathFails) {
    testing_support::TempFolder folder;
    CommandResult result = Validate(Quoted(folder.Path() / "Nowhere.json"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{(folder.Path() / "Nowhere.json").string() +
                                            ": expected a layout file or a folder of them, found nothing",
                                        "0 layouts checked, 0 with problems"}));
}

} // namespace
