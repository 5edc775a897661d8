/*
 * Checks how the level catalogue is read from JSON and written back. Missing keys take defaults
 * and unknown ones are ignored, but a value of the wrong kind refuses the whole text with a
 * message naming the field. The order strings pass through unparsed; taking them apart is left to
 * the code that plays them.
 */
#include "game/flow/LevelJSON.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelJSON, EmptyObjectGivesAnEmptyCatalogue) {
    std::optional<LevelJSON> catalogue = LevelJSON::FromJson("{}");
    // Stops the test here if the text was refused, as the lines below dereference the optional.
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(catalogue->levelDatas.empty());
    EXPECT_EQ(catalogue->LevelOrder, "");
    EXPECT_EQ(catalogue->LoopLevelOrder, "");
}

TEST(LevelJSON, ReadsEntriesAndOrders) {
    std::optional<LevelJSON> catalogue = LevelJSON::FromJson(R"({
        "levelDatas": [{"id": 1, "level": "Level1", "time": 90, "difficulty": 0},
                       {"id": 7, "level": "Level1", "time": 60, "difficulty": 2}],
        "LevelOrder": "1,7, 7",
        "LoopLevelOrder": "7"})");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->levelDatas.size(), 2u);
    EXPECT_EQ(catalogue->levelDatas[1].id, 7);
    // Two ids may share a layout and differ in time and difficulty, so the layout name does not
    // identify an entry.
    EXPECT_EQ(catalogue->levelDatas[1].level, "Level1");
    EXPECT_EQ(catalogue->levelDatas[1].time, 60);
    EXPECT_EQ(catalogue->levelDatas[1].difficulty, 2);
    EXPECT_EQ(catalogue->LevelOrder, "1,7, 7") << "order strings are kept as written";
    EXPECT_EQ(catalogue->LoopLevelOrder, "7");
}

TEST(LevelJSON, MissingKeysOfAnEntryKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    std::optional<LevelJSON> catalogue =
        LevelJSON::FromJson(R"({"levelDatas": [{"id": 3, "note": "new field"}], "version": 2})");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->levelDatas.size(), 1u);
    EXPECT_EQ(catalogue->levelDatas[0].id, 3);
    EXPECT_EQ(catalogue->levelDatas[0].level, "");
    EXPECT_EQ(catalogue->levelDatas[0].time, 0);
    EXPECT_EQ(catalogue->levelDatas[0].difficulty, 0);
}

TEST(LevelJSON, WrongKindOfValueNamesTheField) {
    std::string error;
    EXPECT_FALSE(LevelJSON::FromJson(R"({"levelDatas": [{"id": 1}, {"id": 2, "time": "90"}]})", &error));
    // The value is quoted as JSON, so the quotation marks around 90 show that a string was given.
    // The index counts from 0.
    EXPECT_EQ(error, R"(levelDatas[1].time: expected a whole number, got "90")");
    // The order has to be a single string with commas; a JSON array of ids is not converted.
    EXPECT_FALSE(LevelJSON::FromJson(R"({"LevelOrder": [1, 2]})", &error));
    EXPECT_EQ(error, "LevelOrder: expected a string, got [1,2]");
}

TEST(LevelJSON, TextThatIsNotJsonIsRefused) {
    std::string error;
    EXPECT_FALSE(LevelJSON::FromJson("", &error));
    // Just the prefix is compared, because the rest is the JSON parser's own wording.
    EXPECT_EQ(error.rfind("expected valid JSON: ", 0), 0u) << error;
    // A lone string is valid JSON, so this is refused for its kind and not for its syntax.
    EXPECT_FALSE(LevelJSON::FromJson("\"level_data\"", &error));
    EXPECT_EQ(error, "expected a JSON object at the top level, got \"level_data\"");
}

TEST(LevelJSON, WritesWhatItReads) {
    LevelJSON catalogue;
    catalogue.levelDatas = {{4, "Level2", 120, 1}};
    catalogue.LevelOrder = "4";
    // The repeated id has to come back as written, since an order may play a level twice.
    catalogue.LoopLevelOrder = "4,4";
    std::optional<LevelJSON> again = LevelJSON::FromJson(catalogue.ToJson());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->levelDatas.size(), 1u);
    EXPECT_EQ(again->levelDatas[0].level, "Level2");
    EXPECT_EQ(again->levelDatas[0].time, 120);
    EXPECT_EQ(again->levelDatas[0].difficulty, 1);
    EXPECT_EQ(again->LoopLevelOrder, "4,4");
}

} // namespace
