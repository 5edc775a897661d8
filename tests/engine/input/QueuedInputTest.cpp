#include "engine/input/QueuedInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Polls one frame the way the frame loop does, and gives where the pointer is after it.
float PollX(engine::QueuedInput& queued, engine::Input& input) {
    input.BeginFrame();
    queued.Poll(input);
    return input.PointerPosition().x;
}

// Each frame's events come out in the order queued, one frame per poll, whether the script is fed a
// frame at a time, keeps frames ahead of the polling, or runs dry between them.
TEST(QueuedInput, FramesComeOutInOrderOnePerPollHoweverTheyAreFed) {
    struct Case {
        const char* name;
        int queuedAhead; // frames queued before the first poll
        int perPoll;     // frames queued after each poll
    };
    const Case cases[] = {
        {"a frame at a time", 0, 1},
        {"kept ahead by three", 3, 1},
        {"queued all at once", 40, 0},
        {"fed faster than polled", 1, 2},
    };
    for (const Case& c : cases) {
        engine::QueuedInput queued;
        engine::Input input;
        float fed = 0.0f;
        for (int frame = 0; frame < c.queuedAhead; ++frame) {
            queued.EnqueueMove({fed++, 0.0f});
        }
        std::vector<float> seen;
        for (int poll = 0; poll < 40; ++poll) {
            for (int frame = 0; frame < c.perPoll; ++frame) {
                queued.EnqueueMove({fed++, 0.0f});
            }
            seen.push_back(PollX(queued, input));
        }
        for (int poll = 0; poll < 40; ++poll) {
            EXPECT_EQ(seen[poll], static_cast<float>(poll)) << c.name << ", poll " << poll;
        }
    }
}

TEST(QueuedInput, AFrameQueuedByAFramesEventsComesInTheNextPoll) {
    engine::QueuedInput queued;
    engine::Input input;
    queued.Enqueue([&queued](engine::Input& events) {
        events.MovePointer({1.0f, 0.0f});
        queued.EnqueueMove({2.0f, 0.0f});
    });

    EXPECT_EQ(PollX(queued, input), 1.0f);
    EXPECT_FALSE(queued.Empty());
    EXPECT_EQ(PollX(queued, input), 2.0f);
    EXPECT_TRUE(queued.Empty());
    EXPECT_EQ(PollX(queued, input), 2.0f); // a poll with nothing queued leaves the input as it was
}

} // namespace
