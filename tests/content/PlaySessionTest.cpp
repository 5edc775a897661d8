#include "content/PlaySession.h"

#include "content/AutoplayBot.h"
#include "content/AutoplayClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace {

// Frame times of a run, in seconds: what a window's frame pacer hands the frame loop.
struct FrameTimes {
    const char* name;
    std::function<std::function<float()>()> source; // a fresh source for each run
};

void PrintTo(const FrameTimes& times, std::ostream* out) {
    *out << times.name;
}

// Uneven frames of 8 to 40 ms, as a window under load gives them; the same ones on every machine.
std::function<float()> UnevenFrames() {
    return
        [rng = std::minstd_rand(11)]() mutable { return 0.008f + static_cast<float>(rng() % 33) / 1000.0f; };
}

std::function<float()> Alternating(float a, float b) {
    return [a, b, odd = false]() mutable { return (odd = !odd) ? a : b; };
}

std::function<float()> Steady(float seconds) {
    return [seconds] { return seconds; };
}

class PlaySessionFrameTimes : public ::testing::TestWithParam<FrameTimes> {};

// The shipped level whose queues stopped for good in a window: after the first move boards its three
// buses, the second opens the red queue's way, and the rest must follow however the frames fall.
TEST_P(PlaySessionFrameTimes, Level4IsWonWhateverTheFrameTimes) {
    PlaySession session(3);
    session.SetFrameTimes(GetParam().source());
    AutoplayClock& clock = session.runtime().scene().CreateObject("Clock").AddComponent<AutoplayClock>();
    AutoplayBot bot(session);
    std::string error;
    std::optional<LevelData> layout = PlaySession::FindLayout("Level4", error);
    ASSERT_TRUE(layout.has_value()) << error;
    session.Build(*layout, 0, 120, 0);

    const AutoplayBot::LevelResult result = bot.PlayLevel(clock, 120);

    EXPECT_TRUE(result.won) << session.SnapshotText();
    EXPECT_EQ(result.moves, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PlaySessionFrameTimes,
    ::testing::Values(FrameTimes{"Headless", [] { return Steady(1.0f / 60.0f); }},
                      FrameTimes{"Uneven8To40Ms", UnevenFrames},
                      FrameTimes{"Alternating8And40Ms", [] { return Alternating(0.008f, 0.040f); }},
                      FrameTimes{"Steady30Hz", [] { return Steady(1.0f / 30.0f); }}),
    [](const ::testing::TestParamInfo<FrameTimes>& info) { return std::string(info.param.name); });

} // namespace
