/*
 * Checks a list of level layouts that notes the files of a folder first and parses a layout when
 * it is asked for. What was read is kept, so later lookups return the same object, and a failed
 * read is remembered as well. The tests rewrite files between the calls to see when reading
 * happens, and count the logged errors to see how often.
 */
#include "game/flow/LayoutList.h"

#include "engine/platform/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A folder of layouts A, B (malformed) and C; notes.txt is no layout.
class LayoutFolder : public testing::Test {
protected:
    // Width and height alone make a valid layout. B fails because "Lorry" is not among the
    // accepted bus types.
    LayoutFolder() {
        folder.Write("A.json", R"({"graphWidth": 4, "graphHeight": 6})");
        folder.Write("B.json", R"({"graphWidth": 4, "graphHeight": 6, "Items": [{"busType": "Lorry"}]})");
        folder.Write("C.json", R"({"graphWidth": 5, "graphHeight": 8})");
        folder.Write("notes.txt", "not a layout");
    }

    testing_support::TempFolder folder;
    engine::LogCapture capture;
};

TEST_F(LayoutFolder, ALayoutIsReadFromItsFileWhenFirstAskedForAndKept) {
    const LayoutList layouts = LayoutList::FromFolder(folder.Path());
    folder.Write("C.json", R"({"graphWidth": 6, "graphHeight": 9})"); // changed after the listing

    const LevelData* c = layouts.Find("C");
    ASSERT_NE(c, nullptr);
    // The JSON holds no name; it comes from the file name without its extension.
    EXPECT_EQ(c->name, "C");
    EXPECT_EQ(c->graphWidth, 6) << "read when asked for, not when listed";

    folder.Write("C.json", R"({"graphWidth": 7, "graphHeight": 9})");
    // The same address and the old width of 6, not 7: a caller may hold on to the pointer while
    // the file changes.
    EXPECT_EQ(layouts.Find("C"), c) << "read once";
    EXPECT_EQ(c->graphWidth, 6);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u) << "the malformed B was not asked for";
}

TEST_F(LayoutFolder, AMalformedLayoutIsOneErrorWhenAskedForAndNoLayout) {
    const LayoutList layouts = LayoutList::FromFolder(folder.Path());
    EXPECT_EQ(layouts.Find("B"), nullptr);
    EXPECT_EQ(layouts.Find("B"), nullptr);
    // Two lookups but one error, so the failed read was not tried again.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, (folder.Path() / "B.json").string() +
                                                              ": Items[0].busType: expected one of"));
    EXPECT_EQ(layouts.Find("notes"), nullptr);
}

TEST_F(LayoutFolder, TheFirstLayoutIsTheFirstThatReadsAndAddedOnesComeAfter) {
    // This file sorts ahead of A but is cut off after its brace, so First has to pass over it.
    folder.Write("0.json", "{");
    LayoutList layouts = LayoutList::FromFolder(folder.Path());
    ASSERT_NE(layouts.First(), nullptr);
    EXPECT_EQ(layouts.First()->name, "A");
    EXPECT_FALSE(layouts.empty());

    const LevelData* a = layouts.Find("A");
    LevelData another;
    another.name = "A";
    another.graphWidth = 3;
    // The pointer taken before has to survive both additions. The second layout named A, 3 wide,
    // stays hidden behind the one from the folder.
    layouts.push_back(another);
    another.name = "Z";
    layouts.push_back(another);
    EXPECT_EQ(layouts.Find("A"), a) << "the first of that name";
    ASSERT_NE(layouts.Find("Z"), nullptr);
    EXPECT_EQ(layouts.Find("Z")->graphWidth, 3);
}

// A folder that does not exist is logged and gives a usable list on which First returns null, so a
// caller has to check for that.
TEST(LayoutList, AMissingFolderIsAnErrorAndAnEmptyList) {
    testing_support::TempFolder folder;
    engine::LogCapture capture;
    const LayoutList layouts = LayoutList::FromFolder(folder.Path() / "nowhere");
    EXPECT_TRUE(layouts.empty());
    EXPECT_EQ(layouts.First(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Level folder not found"));
}

} // namespace
