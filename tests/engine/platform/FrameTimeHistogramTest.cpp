/*
 * Feeds frame times in seconds to the histogram and checks the percentiles, worst time and summary
 * it reports in milliseconds.
 */
#include "engine/platform/FrameTimeHistogram.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameTimeHistogram, AnEvenRunWithOneStallShowsTheStallOnlyInTheTail) {
    FrameTimeHistogram times;
    for (int i = 0; i < 990; ++i) {
        times.Add(1.0f / 60.0f);
    }
    for (int i = 0; i < 10; ++i) {
        times.Add(0.25f);
    }
    EXPECT_EQ(times.frames(), 1000);
    EXPECT_NEAR(times.PercentileMs(0.5), 16.7f, 0.1f);
    // The 990 even frames are exactly 99 percent of 1000, so this percentile still falls on the
    // last of them; 0.999 lands among the ten stalls.
    EXPECT_NEAR(times.PercentileMs(0.99), 16.7f, 0.1f);
    EXPECT_NEAR(times.PercentileMs(0.999), 250.0f, 0.1f);
    EXPECT_FLOAT_EQ(times.worstMs(), 250.0f);
    EXPECT_EQ(times.Summary(), "1000 frames: median 16.7 ms, 99th percentile 16.7 ms, worst 250.0 ms");
}

TEST(FrameTimeHistogram, FramesBeyondASecondCountAtTheirTrueWorst) {
    FrameTimeHistogram times;
    times.Add(3.5f);
    times.Add(-1.0f); // a clock that stepped back counts as an instant frame
    EXPECT_FLOAT_EQ(times.PercentileMs(1.0), 3500.0f);
    // Of two frames the median is the lower one, here the negative time counted as zero.
    EXPECT_FLOAT_EQ(times.PercentileMs(0.5), 0.0f);
    EXPECT_FLOAT_EQ(times.worstMs(), 3500.0f);
}

TEST(FrameTimeHistogram, WithoutFramesEveryFigureIsZero) {
    const FrameTimeHistogram times;
    EXPECT_EQ(times.Summary(), "0 frames: median 0.0 ms, 99th percentile 0.0 ms, worst 0.0 ms");
}

} // namespace
} // namespace engine
