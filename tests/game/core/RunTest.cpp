/*
 * Checks delayed calls made with Run::After, whose result reports through isDone and can be
 * cancelled through abort. The frame-exact tests schedule from a component's Update and record the
 * frame number of each call, while the others schedule directly from the test body. Time passes
 * only through the runtime's step functions, so the expected frames are exact.
 */
#include "game/core/Run.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Schedules a delayed call from its first Update, the way game components do.
class DelayedCaller : public engine::Component {
public:
    DelayedCaller(float delay, std::vector<int64_t>& calls) : delay(delay), calls(calls) {}
    std::shared_ptr<::Run> run;

protected:
    void Update() override {
        // The run doubles as a marker that scheduling has happened, so later updates do not
        // schedule again.
        if (!run) {
            scheduledAt = engine::Runtime::Current().time().frameCount();
            run = ::Run::After(delay,
                               [this] { calls.push_back(engine::Runtime::Current().time().frameCount()); });
        }
    }

public:
    int64_t scheduledAt = -1;

private:
    float delay;
    std::vector<int64_t>& calls;
};

// Hides the class under test, hence ::Run in the tests. The callers write into the calls vector by
// reference.
class Run : public ::testing::Test {
protected:
    engine::Runtime runtime;
    std::vector<int64_t> calls;

    DelayedCaller& AddCaller(float delay) {
        return runtime.scene().CreateObject("caller").AddComponent<DelayedCaller>(delay, calls);
    }
};

TEST_F(Run, AfterZeroCallsInALaterFrameThanTheOneThatScheduledIt) {
    DelayedCaller& caller = AddCaller(0.0f);

    // The first step schedules the call, and even a zero delay must not fire within it. The second
    // step makes the call, one frame after scheduledAt.
    runtime.Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(caller.run->isDone);
    runtime.Step();

    EXPECT_EQ(calls, (std::vector<int64_t>{caller.scheduledAt + 1}));
    EXPECT_TRUE(caller.run->isDone);
}

TEST_F(Run, AfterCallsOnceAtTheFirstFrameWhoseGameTimeReachesTheDelay) {
    DelayedCaller& caller = AddCaller(0.5f);

    // Runs well past the expected frame, so a repeated call would show up as a second entry.
    runtime.StepFrames(90);

    // scheduled in frame 1 at 1/60 s: 0.5 s later is frame 31
    EXPECT_EQ(caller.scheduledAt, 1);
    EXPECT_EQ(calls, (std::vector<int64_t>{31}));
}

TEST_F(Run, AbortBeforeTheDelayEndsPreventsTheCallButTheRunStillFinishes) {
    bool called = false;
    std::shared_ptr<::Run> run = ::Run::After(1.0f, [&] { called = true; });

    runtime.StepSeconds(0.5f);
    // Set halfway through the delay of one second. The remaining steps reach 1.5 s, past the
    // moment when the action would have run.
    run->abort = true;
    runtime.StepSeconds(1.0f);

    EXPECT_FALSE(called);
    EXPECT_TRUE(run->isDone);
    EXPECT_FALSE(run->action.IsRunning());
}

TEST_F(Run, AfterWithoutAnActionJustFinishes) {
    std::shared_ptr<::Run> run = ::Run::After(0.1f, nullptr);

    runtime.StepSeconds(0.2f);

    EXPECT_TRUE(run->isDone);
}

} // namespace
