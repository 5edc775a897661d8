/*
 * Feeds small layouts to the inspect command and compares its JSON and text reports with expected
 * values worked out by hand. Two inline layouts cover a refused bus and the special pieces of a
 * lot, one shipped layout is checked against its own source file, and a last group holds layouts
 * that must be refused. Reports are read from standard output alone, which has to stay parseable
 * as JSON; the reasons for a refusal are looked for with standard error joined in.
 */
#include "tests/app/CommandRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using app_test::CommandResult;
using app_test::Quoted;

// A 3 x 2 lot: a red short bus, a second bus refused on its cell, a muddy long bus along the top row and
// an obstacle.
constexpr const char* crowdedLayout = R"({"graphWidth": 3, "graphHeight": 2, "Items": [
    {"position": [1, 0], "busType": "Short", "ColorList": ["Red"]},
    {"position": [1, 0], "busType": "Short"},
    {"position": [0, 1], "busType": "Long", "BusLockType": "Mud", "ColorList": ["Green"]}],
    "Obstacles": [{"position": [2, 0]}]})";

// The second bus claims the cell that the red one already holds. It is refused with a log entry,
// the red bus stays, and the command still exits with 0.
TEST(InspectCommand, JsonHasTheGridTheBusesAndTheBuildsLog) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Write("Crowded.json", crowdedLayout);

    CommandResult result = app_test::RunCurbside("inspect " + Quoted(file) + " --json");

    ASSERT_EQ(result.exitCode, 0);
    const nlohmann::json inspected = nlohmann::json::parse(result.output);
    const nlohmann::json& grid = inspected["grid"];
    EXPECT_EQ(grid["width"], 3);
    EXPECT_EQ(grid["height"], 2);
    // column by column, each from row 0 up; buses are numbered in that order
    EXPECT_EQ(grid["cells"], nlohmann::json::parse(R"([
        {"x": 0, "y": 0, "type": "Empty", "bus": null}, {"x": 0, "y": 1, "type": "Bus", "bus": 0},
        {"x": 1, "y": 0, "type": "Bus", "bus": 1}, {"x": 1, "y": 1, "type": "Bus", "bus": 0},
        {"x": 2, "y": 0, "type": "Obstacle", "bus": null}, {"x": 2, "y": 1, "type": "Empty", "bus": null}])"));
    // Ids follow the scan of the grid, not the order of Items: the long bus is listed last but
    // covers 0,1 and 1,1, so the scan meets it before the short bus at 1,0 and it gets id 0.
    EXPECT_EQ(inspected["buses"], nlohmann::json::parse(R"([
        {"id": 0, "kind": "Long", "anchor": [0, 1], "direction": "Horizontal", "color": "Green",
         "colors": ["Green"], "lock": "Mud", "passengers": 0, "full": false},
        {"id": 1, "kind": "Short", "anchor": [1, 0], "direction": "Horizontal", "color": "Red",
         "colors": ["Red"], "lock": "None", "passengers": 0, "full": false}])"));
    // Exactly one entry is expected, the refusal of the second bus on 1,0.
    EXPECT_EQ(inspected["log"],
              nlohmann::json::parse(R"([{"level": "error", "text": "Selected node is not empty!"}])"));
}

// One of each piece of the lot on a 4 x 3 lot: a tunnel facing the edge, a crowd, and ground obstacles
// in the corner beside an ordinary one.
constexpr const char* piecesLayout = R"({"graphWidth": 4, "graphHeight": 3,
    "Spawners": [{"position": [0, 2], "direction": "Horizontal", "colors": ["Red", "Blue"]}],
    "PeopleAreas": [{"Position": [2, 2], "Color": "Green"}],
    "Obstacles": [{"position": [3, 0], "isGroundObstacle": true, "obstacleId": 2},
                  {"position": [3, 1], "isGroundObstacle": true, "obstacleId": 1},
                  {"position": [2, 0], "obstacleId": 3}]})";

// Each kind of piece is compared as a whole array, so an extra, missing or reordered entry fails
// as well as a wrong value.
TEST(InspectCommand, JsonTellsOfEveryPieceOfTheLot) {
    testing_support::TempFolder folder;
    CommandResult result =
        app_test::RunCurbside("inspect " + Quoted(folder.Write("Pieces.json", piecesLayout)) + " --json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json features = nlohmann::json::parse(result.output)["features"];
    // The tunnel's first colour, Red, is already out as bus 0, so only Blue is left, while count
    // still covers both.
    EXPECT_EQ(features["tunnels"], nlohmann::json::parse(R"([{"cell": [0, 2], "direction": "Horizontal",
        "left": ["Blue"], "count": 2, "bus": 0}])"));
    // The layout gives this area no number of people; the 6 waiting come from the game itself.
    EXPECT_EQ(features["peopleAreas"],
              nlohmann::json::parse(R"([{"cell": [2, 2], "color": "Green", "waiting": 6, "walking": 0}])"));
    // A sidewalk appears on a side whose neighbour is inside the lot and is not ground. The
    // obstacle at 3,0 has ground above it and the lot's edge below and to the right, so only its
    // left side, towards the ordinary obstacle at 2,0, has one. The one at 3,1 also gets a top,
    // because 3,2 is free. The ordinary obstacle has none.
    EXPECT_EQ(features["obstacles"], nlohmann::json::parse(R"([
        {"cell": [3, 0], "ground": true, "look": 2,
         "sidewalks": {"top": false, "bottom": false, "right": false, "left": true}},
        {"cell": [3, 1], "ground": true, "look": 1,
         "sidewalks": {"top": true, "bottom": false, "right": false, "left": true}},
        {"cell": [2, 0], "ground": false, "look": 3,
         "sidewalks": {"top": false, "bottom": false, "right": false, "left": false}}])"));
    // The layout names no toll gate, yet one closed gate is reported.
    EXPECT_EQ(features["tollgates"], nlohmann::json::parse(R"([{"open": false}])"));
}

TEST(InspectCommand, TextDrawsTheGridFromTheTopRowThenListsTheBuses) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Write("Crowded.json", crowdedLayout);

    CommandResult result = app_test::RunCurbside("inspect " + Quoted(file));

    EXPECT_EQ(result.exitCode, 0);
    // Row 1 is printed before row 0, so the long bus appears as "0  0" on the first line. Digits
    // are bus ids, a dot is an empty cell and # an obstacle. The obstacle has no obstacleId in the
    // layout and is listed with look 0.
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{
                  " 0  0  .", " .  1  #", "bus 0: Long at 0,1 Horizontal Green lock Mud, 0 passengers",
                  "bus 1: Short at 1,0 Horizontal Red lock None, 0 passengers", "obstacle at 2,0: look 0",
                  "toll gate closed", "error: Selected node is not empty!"}));
}

// The expected numbers are read from the shipped file instead of being written here, so a
// redesigned level does not break the test. Comparing buses with Items shows that no bus of the
// layout was refused.
TEST(InspectCommand, AShippedLayoutByName) {
    std::ifstream file(std::filesystem::path(CURBSIDE_ASSETS_DIR) / "levels" / "Level1.json");
    const nlohmann::json level = nlohmann::json::parse(file);

    CommandResult result = app_test::RunCurbside("inspect Level1 --json");

    ASSERT_EQ(result.exitCode, 0);
    const nlohmann::json inspected = nlohmann::json::parse(result.output);
    EXPECT_EQ(inspected["grid"]["width"], level["graphWidth"]);
    EXPECT_EQ(inspected["grid"]["height"], level["graphHeight"]);
    EXPECT_EQ(inspected["buses"].size(), level["Items"].size());
    EXPECT_EQ(inspected["log"], nlohmann::json::array()) << "a shipped layout builds without a complaint";
}

TEST(InspectCommand, ALayoutItCannotFindOrReadIsAnErrorAndPrintsNothing) {
    testing_support::TempFolder folder;
    const std::filesystem::path broken = folder.Write("Broken.json", R"({"graphWidth": 4})");
    const std::filesystem::path negative =
        folder.Write("Negative.json", R"({"graphWidth": 4, "graphHeight": -2})");
    // The count of 2000000000 still fits a 32-bit int, whose largest value is 2147483647, so it is
    // the limit of 10000 that turns it down and not a failed conversion.
    const std::filesystem::path crowded = folder.Write(
        "Crowded.json",
        R"({"graphWidth": 4, "graphHeight": 6, "passangers": [{"color": "Red", "count": 2000000000}]})");
    // Each reason names the layout or file first, then the path of the offending field, such as
    // passangers[0].count, spelled as the key is in the file.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"NoSuchLevel", "NoSuchLevel: expected a layout name from "},
        {Quoted(broken), broken.string() + ": graphHeight: missing"},
        {Quoted(negative), negative.string() + ": graphHeight: expected 1 to 64 rows, got -2"},
        {Quoted(crowded), crowded.string() + ": passangers[0].count: expected at most 10000 passengers"}};
    for (const auto& [level, reason] : cases) {
        // Run without standard error first, to show that nothing reaches standard output on
        // failure; a script reading the report gets either a full one or none.
        CommandResult result = app_test::RunCurbside("inspect " + level);
        EXPECT_EQ(result.exitCode, 2) << level;
        EXPECT_TRUE(result.output.empty()) << level;

        // The second run joins standard error, where the reason is printed, since the first run
        // showed standard output to be empty.
        CommandResult explained = app_test::RunCurbside("inspect " + level, true);
        EXPECT_NE(explained.output.find(reason), std::string::npos) << explained.output;
    }
}

} // namespace
