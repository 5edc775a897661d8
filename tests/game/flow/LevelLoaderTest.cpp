/*
 * Checks how LevelLoader turns layout JSON into LevelData and the wording of its complaints when
 * it can't. The string cases go through Parse; the file and folder cases write layouts into a
 * TempFolder and use LoadFile or LoadAll. Parse and LoadFile report failure by an empty optional
 * and the caller's error string, while LoadAll leaves the bad file out and logs it, which
 * LogCapture collects. A changed message, limit or field name in the loader needs the matching
 * text changed here.
 */
#include "game/flow/LevelLoader.h"

#include "engine/platform/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The item's enum values differ from the defaults (Vertical, Long and Mud against Horizontal,
// Short and None), so a field the parser skipped can't pass by luck. Spellings such as
// numberOfPassanger are the format's own keys and must stay: an unknown key in an item is refused.
constexpr const char* fullLayout = R"({
  "graphWidth": 5,
  "graphHeight": 7,
  "Items": [
    {"position": [2.7, 1.2], "direction": "Vertical", "busType": "Long", "BusLockType": "Mud",
     "numberOfPassanger": 3, "ColorList": ["Red", "Green"]}
  ],
  "Spawners": [{"position": [0, 6], "colors": ["Blue", "Blue", "Pink"], "direction": "Horizontal",
                "busType": "Short"}],
  "Obstacles": [{"position": [4, 0], "isGroundObstacle": true, "obstacleId": 2}],
  "PeopleAreas": [{"Position": [3, 5], "Color": "Purple"}],
  "queues": [{"queueColor": "Yellow", "position": [0.9, 3.5], "direction": "Left",
              "passengers": [{"color": "Yellow", "count": 4}]}],
  "passangers": [{"color": "Red", "count": 12}, {"color": "Green", "count": 12}],
  "passangerChecks": [{"color": "Red", "currentNumber": 1, "targetNumber": 12}],
  "cameraPos": [1.5, 40, -20],
  "cameraAngle": [55, 0, 0],
  "cameraSize": 18.5
})";

TEST(LevelLoader, ReadsEveryFieldUnderItsName) {
    std::string error;
    std::optional<LevelData> level = LevelLoader::Parse(fullLayout, "full.json", &error);
    ASSERT_TRUE(level) << error;

    EXPECT_EQ(level->graphWidth, 5);
    EXPECT_EQ(level->graphHeight, 7);
    ASSERT_EQ(level->Items.size(), 1u);
    const ItemSpecs& bus = level->Items[0];
    EXPECT_EQ(bus.position, glm::vec2(2.7f, 1.2f));
    // The fraction stays in position and is dropped by CellOf: (2.7, 1.2) gives cell (2, 1), where
    // rounding to the nearest would give column 3.
    EXPECT_EQ(CellOf(bus.position), glm::ivec2(2, 1));
    EXPECT_EQ(bus.direction, BusDirection::Vertical);
    EXPECT_EQ(bus.busType, BusType::Long);
    EXPECT_EQ(bus.BusLockType, BusLockType::Mud);
    EXPECT_EQ(bus.numberOfPassanger, 3);
    EXPECT_EQ(bus.ColorList, (std::vector<ColorsEnum>{ColorsEnum::Red, ColorsEnum::Green}));

    ASSERT_EQ(level->Spawners.size(), 1u);
    EXPECT_EQ(level->Spawners[0].colors,
              (std::vector<ColorsEnum>{ColorsEnum::Blue, ColorsEnum::Blue, ColorsEnum::Pink}));
    ASSERT_EQ(level->Obstacles.size(), 1u);
    EXPECT_TRUE(level->Obstacles[0].isGroundObstacle);
    EXPECT_EQ(level->Obstacles[0].obstacleId, 2);
    ASSERT_EQ(level->PeopleAreas.size(), 1u);
    EXPECT_EQ(level->PeopleAreas[0].Position, glm::ivec2(3, 5));
    EXPECT_EQ(level->PeopleAreas[0].Color, ColorsEnum::Purple);

    ASSERT_EQ(level->queues.size(), 1u);
    const QueueInfo& queue = level->queues[0];
    EXPECT_EQ(queue.queueColor, ColorsEnum::Yellow);
    EXPECT_EQ(CellOf(queue.position), glm::ivec2(0, 3));
    EXPECT_NE(queue.position.x, 0.0f); // column 0, yet a right-side queue for the sidewalk
    EXPECT_EQ(queue.direction, QueueDirection::Left);
    ASSERT_EQ(queue.passengers.size(), 1u);
    EXPECT_EQ(queue.passengers[0].count, 4);

    ASSERT_EQ(level->passangers.size(), 2u);
    EXPECT_EQ(level->passangers[1].color, ColorsEnum::Green);
    ASSERT_EQ(level->passangerChecks.size(), 1u);
    EXPECT_EQ(level->passangerChecks[0].targetNumber, 12);
    EXPECT_EQ(level->cameraPos, glm::vec3(1.5f, 40.0f, -20.0f));
    EXPECT_EQ(level->cameraAngle, glm::vec3(55.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(level->cameraSize, 18.5f);
}

// The grid size is required, as the "size missing" case shows, so the layout gives it and little
// else. An absent field becomes an empty list, a zero vector or the enum value checked here.
TEST(LevelLoader, MissingFieldsKeepTheirDefaults) {
    std::optional<LevelData> level = LevelLoader::Parse(R"({"graphWidth": 4, "graphHeight": 6,
        "Items": [{"position": [1, 1]}]})",
                                                        "small.json");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->Items.size(), 1u);
    EXPECT_EQ(level->Items[0].busType, BusType::Short);
    EXPECT_EQ(level->Items[0].direction, BusDirection::Horizontal);
    EXPECT_EQ(level->Items[0].BusLockType, BusLockType::None);
    EXPECT_TRUE(level->Items[0].ColorList.empty());
    EXPECT_TRUE(level->queues.empty());
    EXPECT_EQ(level->cameraPos, glm::vec3(0.0f));
}

// Goes from text to LevelData twice and compares the two texts that ToJson wrote. The first text
// is left out of the comparison, because fullLayout has its own spacing, which ToJson need not
// keep.
TEST(LevelLoader, WritesWhatItReads) {
    std::optional<LevelData> level = LevelLoader::Parse(fullLayout, "full.json");
    ASSERT_TRUE(level);
    std::string written = LevelLoader::ToJson(*level);
    std::optional<LevelData> again = LevelLoader::Parse(written, "written.json");
    ASSERT_TRUE(again);
    EXPECT_EQ(LevelLoader::ToJson(*again), written);
    EXPECT_NE(written.find(R"("busType": "Long")"), std::string::npos) << "enums are written by name";
}

// One refused layout and its message. The what text also becomes part of the test's name.
struct MalformedCase {
    const char* what;
    const char* text;
    const char* error; // the whole line after "bad.json: "
};

// GoogleTest finds this overload through the argument's namespace and prints the parameter with
// it; otherwise the output would show the struct's raw bytes, which are just three pointers.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.what;
}

class LevelLoaderMalformed : public testing::TestWithParam<MalformedCase> {};

// Parse puts the name it was given in front of the message. Comparing the whole line, not
// searching in it, means that a changed list of enum names or a changed limit fails here.
TEST_P(LevelLoaderMalformed, NamesTheFileTheFieldAndWhatWasExpected) {
    std::string error;
    EXPECT_FALSE(LevelLoader::Parse(GetParam().text, "bad.json", &error));
    EXPECT_EQ(error, std::string("bad.json: ") + GetParam().error);
}

// Several rows sit past one particular limit. 1e999 doesn't fit a double and is stopped while the
// number is read, whereas -1e39 fits a double but not a float, whose largest value is about
// 3.4e38. 3000000000 is whole but above the int maximum of 2147483647. The two entries of 6000
// passengers are each within 10000, but passangers and queues are added up, to 12000. List indexes
// in the expected path count from 0, so "Gren" is ColorList[1].
INSTANTIATE_TEST_SUITE_P(
    LevelLoader, LevelLoaderMalformed,
    testing::Values(
        MalformedCase{"top level is a list", "[]", "expected a JSON object at the top level, got []"},
        MalformedCase{"size missing", R"({"graphWidth": 4})",
                      "graphHeight: missing: expected the number of rows"},
        MalformedCase{"size as text", R"({"graphWidth": "4", "graphHeight": 6})",
                      R"(graphWidth: expected a whole number, got "4")"},
        MalformedCase{"size with a fraction", R"({"graphWidth": 4.5, "graphHeight": 6})",
                      "graphWidth: expected a whole number, got 4.5"},
        MalformedCase{
            "unknown bus type", R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"busType": "Bus"}]})",
            R"(Items[0].busType: expected one of Short, Long, Square, VeryLong, DoubleShort, DoubleLong, got "Bus")"},
        MalformedCase{"enum as a number",
                      R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"direction": 1}]})",
                      "Items[0].direction: expected one of Horizontal, Vertical, got 1"},
        MalformedCase{"position of three numbers",
                      R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"position": [1, 2, 3]}]})",
                      "Items[0].position: expected a list of 2 numbers, got [1,2,3]"},
        MalformedCase{
            "colour misspelt",
            R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"ColorList": ["Red", "Gren"]}]})",
            R"(Items[0].ColorList[1]: expected one of None, Blue, Yellow, Red, DarkBlue, Green, Pink, Orange, Purple, Turquoise, Grey, Muddy, got "Gren")"},
        MalformedCase{
            "field misspelt", R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"busTyp": "Long"}]})",
            "Items[0].busTyp: unknown field: expected one of position, direction, busType, BusLockType, "
            "numberOfPassanger, ColorList"},
        MalformedCase{"people area at a fraction",
                      R"({"graphWidth": 4, "graphHeight": 6, "PeopleAreas": [{"Position": [1.5, 2]}]})",
                      "PeopleAreas[0].Position: expected a list of 2 whole numbers, got [1.5,2]"},
        MalformedCase{"nested count",
                      R"({"graphWidth": 4, "graphHeight": 6,
                          "queues": [{"passengers": [{"color": "Red", "count": "many"}]}]})",
                      R"(queues[0].passengers[0].count: expected a whole number, got "many")"},
        MalformedCase{"list that is not a list", R"({"graphWidth": 4, "graphHeight": 6, "Obstacles": {}})",
                      "Obstacles: expected a list of objects, got {}"},
        MalformedCase{"number beyond a double", R"({"graphWidth": 4, "graphHeight": 6, "cameraSize": 1e999})",
                      "cameraSize: expected a number within range: number overflow parsing '1e999'"},
        MalformedCase{"number beyond a float", R"({"graphWidth": 4, "graphHeight": 6, "cameraSize": -1e39})",
                      "cameraSize: expected a number, got -1e+39"},
        MalformedCase{
            "cell beyond an int",
            R"({"graphWidth": 4, "graphHeight": 6, "PeopleAreas": [{"Position": [3000000000, 1]}]})",
            "PeopleAreas[0].Position: expected a list of 2 whole numbers, got [3000000000,1]"},
        MalformedCase{"grid too large", R"({"graphWidth": 100000, "graphHeight": 100000})",
                      "graphWidth: expected 1 to 64 columns, got 100000"},
        MalformedCase{"grid of negative size", R"({"graphWidth": 5, "graphHeight": -3})",
                      "graphHeight: expected 1 to 64 rows, got -3"},
        MalformedCase{
            "too many passengers in one entry",
            R"({"graphWidth": 4, "graphHeight": 6, "passangers": [{"color": "Red", "count": 2000000000}]})",
            "passangers[0].count: expected at most 10000 passengers, got 2000000000"},
        MalformedCase{"too many passengers in all",
                      R"({"graphWidth": 4, "graphHeight": 6, "passangers": [{"color": "Red", "count": 6000}],
                          "queues": [{"passengers": [{"color": "Blue", "count": 6000}]}]})",
                      "passangers: expected at most 10000 passengers in all queues together, got 12000"},
        MalformedCase{"position far outside every grid",
                      R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"position": [1e20, 1]}]})",
                      "Items[0].position: expected coordinates from -1000 to 1000, got (1e+20, 1)"}),
    [](const testing::TestParamInfo<MalformedCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here and wants each name once,
        // so "size as text" becomes size_as_text. Two texts that differ only in punctuation would
        // end up with the same name.
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            // std::isalnum is undefined for negative values, which a plain char can hold, hence
            // the cast.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(LevelLoader, BrokenJsonSaysWhere) {
    std::string error;
    EXPECT_FALSE(LevelLoader::Parse("{\"graphWidth\": 4,\n  \"graphHeight\" 6}", "broken.json", &error));
    EXPECT_EQ(error.rfind("broken.json: expected valid JSON: ", 0), 0u) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

// Spaces after the closing brace are still valid JSON, so size is the one reason to refuse this
// file. The padding alone is as long as the limit, and the layout in front takes the file past it.
TEST(LevelLoader, FileLargerThanAnyLayoutIsNotRead) {
    testing_support::TempFolder folder;
    std::string padding(LevelLoader::kMaxFileBytes, ' ');
    std::filesystem::path file =
        folder.Write("Huge.json", R"({"graphWidth": 4, "graphHeight": 6})" + padding);
    std::string error;
    EXPECT_FALSE(LevelLoader::LoadFile(file, &error));
    // A search, because the full path of the temporary folder comes first. The limit is 4 x 1024 x
    // 1024 = 4194304.
    EXPECT_NE(error.find("Huge.json: expected a layout file of at most 4194304 bytes"), std::string::npos)
        << error;
}

// The name is the file name without folder and extension; the layout text itself gives none.
TEST(LevelLoader, LoadFileNamesTheLayoutAfterTheFile) {
    testing_support::TempFolder folder;
    std::filesystem::path file = folder.Write("Harbour.json", R"({"graphWidth": 4, "graphHeight": 6})");
    std::optional<LevelData> level = LevelLoader::LoadFile(file);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "Harbour");
}

// The broken B stands between two good files, which shows that loading goes on after a failure.
// The text file is passed over without a message: the single error counted is B's.
TEST(LevelLoader, MalformedFileIsLeftOutAndTheOthersStillLoad) {
    testing_support::TempFolder folder;
    folder.Write("A.json", R"({"graphWidth": 4, "graphHeight": 6})");
    folder.Write("B.json", R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"busType": "Lorry"}]})");
    folder.Write("C.json", R"({"graphWidth": 5, "graphHeight": 8})");
    folder.Write("notes.txt", "not a layout");

    engine::LogCapture capture;
    std::vector<LevelData> levels = LevelLoader::LoadAll(folder.Path());

    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].name, "A");
    EXPECT_EQ(levels[1].name, "C");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, (folder.Path() / "B.json").string() +
                                                              ": Items[0].busType: expected one of"));
}

// Nothing was created under this name in the fresh temporary folder, so the path can't exist.
// LoadAll answers with an empty list and a log line.
TEST(LevelLoader, MissingFolderIsAnErrorNotACrash) {
    testing_support::TempFolder folder;
    engine::LogCapture capture;
    EXPECT_TRUE(LevelLoader::LoadAll(folder.Path() / "nowhere").empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Level folder not found"));
}

// With no content there is no field to name, so the message is just the full path and what was
// expected.
TEST(LevelLoader, UnreadableFileIsNamed) {
    testing_support::TempFolder folder;
    std::string error;
    EXPECT_FALSE(LevelLoader::LoadFile(folder.Path() / "Gone.json", &error));
    EXPECT_EQ(error, (folder.Path() / "Gone.json").string() + ": expected a readable layout file");
}

} // namespace
