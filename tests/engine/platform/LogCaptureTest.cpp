/*
 * Checks that a LogCapture holds the lines logged while it exists, in order, and that counting,
 * searching and clearing work on those lines.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;

// The lines come back as written, each with its own level and text, an empty one included, and however
// many there are.
TEST(LogCapture, GivesBackEveryLineInOrderWithItsLevel) {
    LogCapture capture;
    engine::Log::Info("first");
    engine::Log::Warning("");
    engine::Log::Error("third line");
    const std::string longLine(40000, 'x'); // more text than the capture keeps room for
    for (int i = 0; i < 300; ++i) {
        // Both arms are string_views, because a string and a literal together would make the
        // conditional build a new string on each pass.
        engine::Log::Info(i == 150 ? std::string_view(longLine) : std::string_view("again"));
    }

    const std::vector<engine::LogLine> lines = capture.Lines();
    // An ASSERT, since the indexing below needs the lines to be there.
    ASSERT_EQ(lines.size(), 303u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "first");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "third line");
    // Three lines come before the loop, so the one written at i == 150 has index 3 + 150 = 153.
    EXPECT_EQ(lines[153].text, longLine);
    EXPECT_EQ(lines[154].text, "again");
    EXPECT_EQ(lines.back().text, "again");

    // "first" and the 300 lines of the loop.
    EXPECT_EQ(capture.Count(LogLevel::Info), 301u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "third"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "third")) << "a line is found only at its own level";
    // Among the Info lines "again" follows "first" directly, so a search over joined texts would
    // find this.
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "firstagain")) << "texts do not run into each other";
}

TEST(LogCapture, AfterClearHoldsOnlyTheLinesWrittenSince) {
    LogCapture capture;
    engine::Log::Warning("before");
    capture.Clear();
    engine::Log::Info("after");
    const std::vector<engine::LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "after");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

} // namespace
