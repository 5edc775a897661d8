/*
 * Tests the pooled waits that routines can await like the engine's own. A routine borrows a wait
 * object from the game-time or the real-time pool and sleeps until that clock reaches its end; the
 * object goes back whether the routine finishes or is stopped. The tests record the objects handed
 * out and the frames of resuming, at 60 frames a second.
 */
#include "game/core/BetterWaitForSeconds.h"

#include "engine/async/Task.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

class Host : public engine::Component {};

class BetterWaitForSeconds : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Host& host = runtime.scene().CreateObject("host").AddComponent<Host>();
    SecondsWaitPool& pool = ::BetterWaitForSeconds::GameTimePool();
    std::vector<const SecondsWait*> objects;
    std::vector<int64_t> resumedAt;

    // Runs up to the co_await as soon as the routine is started, so the object is in the list
    // before a frame is stepped. The wait lives in the coroutine; the stored pointers serve only
    // to compare identity.
    engine::Routine WaitOnce(SecondsWaitPool& from, float seconds) {
        auto wait = from.Wait(seconds);
        objects.push_back(&wait.object());
        co_await wait;
        resumedAt.push_back(runtime.time().frameCount());
    }
};

TEST_F(BetterWaitForSeconds, TwoWaitsAtOnceGetTwoObjectsThatBothReturnToThePool) {
    const size_t freeBefore = pool.FreeCount();
    host.StartRoutine(WaitOnce(pool, 0.1f));
    host.StartRoutine(WaitOnce(pool, 0.2f));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(objects[0], objects[1]);

    runtime.StepSeconds(0.25f);
    ASSERT_EQ(resumedAt.size(), 2u);
    // The pool is shared and may hold objects from before. Two waits at once need two: with 0 or 1
    // free it grows to 2, and with 3 free it lends two and ends at 3 again.
    EXPECT_EQ(pool.FreeCount(), std::max<size_t>(freeBefore, 2));

    host.StartRoutine(WaitOnce(pool, 0.1f)); // warmed up: an object is reused, none is made
    EXPECT_TRUE(objects[2] == objects[0] || objects[2] == objects[1]);
}

TEST_F(BetterWaitForSeconds, ResumesAtTheFirstFrameWhoseGameTimeReachesTheEnd) {
    runtime.time().SetTimeScale(0.5f);
    host.StartRoutine(WaitOnce(pool, 0.5f));

    runtime.StepFrames(70);

    EXPECT_EQ(resumedAt, (std::vector<int64_t>{60})) << "0.5 s of game time at half speed is 60 frames";
}

TEST_F(BetterWaitForSeconds, RealTimeWaitIgnoresThePausedGameClock) {
    runtime.time().SetTimeScale(0.0f);
    host.StartRoutine(WaitOnce(::BetterWaitForSeconds::RealTimePool(), 1.0f));

    runtime.StepFrames(70);

    EXPECT_EQ(resumedAt, (std::vector<int64_t>{60}));
}

TEST_F(BetterWaitForSeconds, RoutineStoppedWhileWaitingHandsItsObjectBack) {
    host.StartRoutine(WaitOnce(pool, 5.0f));
    // Taken after the borrow, so the result is one more than this however many objects the pool
    // held.
    const size_t freeWhileWaiting = pool.FreeCount();

    host.StopAllRoutines();

    EXPECT_EQ(pool.FreeCount(), freeWhileWaiting + 1);
    EXPECT_TRUE(resumedAt.empty());
}

// A wait started in a given frame, late enough in some cases for the clock to have run on.
struct SameLengthCase {
    const char* name;
    WaitClock clock;
    int startFrame;
    float seconds;
};

void PrintTo(const SameLengthCase& c, std::ostream* out) {
    *out << c.name;
}

class BetterWaitForSecondsSameLength : public BetterWaitForSeconds,
                                       public ::testing::WithParamInterface<SameLengthCase> {};

TEST_P(BetterWaitForSecondsSameLength, ResumesInTheFrameOfTheEngineWaitsOfTheSameLength) {
    const SameLengthCase& c = GetParam();
    const bool game = c.clock == WaitClock::GameTime;
    SecondsWaitPool& from =
        game ? ::BetterWaitForSeconds::GameTimePool() : ::BetterWaitForSeconds::RealTimePool();
    // No frame has the number -1, so a wait that does not resume fails the comparisons.
    int64_t engineWait = -1;
    int64_t task = -1;
    // A coroutine lambda reads its captures through the lambda object, so both lambdas are kept in
    // named variables that outlive the waits; a temporary would be gone by the first resume.
    auto engineRoutine = [&]() -> engine::Routine {
        if (game) {
            co_await engine::WaitForSeconds(c.seconds);
        } else {
            co_await engine::WaitForSecondsRealtime(c.seconds);
        }
        engineWait = runtime.time().frameCount();
    };
    auto delayTask = [&]() -> engine::Task<> {
        if (game) {
            co_await engine::Tasks::Delay(c.seconds);
        } else {
            co_await engine::Tasks::DelayRealtime(c.seconds);
        }
        task = runtime.time().frameCount();
    };
    runtime.StepFrames(c.startFrame);

    host.StartRoutine(WaitOnce(from, c.seconds));
    host.StartRoutine(engineRoutine());
    engine::Task<> delay = delayTask();
    // At least 120 more frames, 2 s, well past the longest wait of 0.5 s.
    runtime.StepFrames(c.startFrame + 120);

    ASSERT_EQ(resumedAt.size(), 1u);
    // Even a wait of 0 s gives up the frame in which it started.
    EXPECT_GT(resumedAt[0], c.startFrame);
    EXPECT_EQ(engineWait, resumedAt[0]) << "engine::WaitForSeconds";
    EXPECT_EQ(task, resumedAt[0]) << "a task awaiting Tasks::Delay";
}

// At 60 frames a second, 0.1 s from frame 24 is due at frame 30 and 0.25 s from frame 52 at frame
// 67. Neither 0.1 nor 1/60 is exact in floating point, so a different rounding could part the
// three waits by a frame.
INSTANTIATE_TEST_SUITE_P(
    , BetterWaitForSecondsSameLength,
    ::testing::Values(SameLengthCase{"FromTheFirstFrame", WaitClock::GameTime, 1, 0.5f},
                      SameLengthCase{"TenthFromFrame24", WaitClock::GameTime, 24, 0.1f},
                      SameLengthCase{"QuarterFromFrame52", WaitClock::GameTime, 52, 0.25f},
                      SameLengthCase{"NoTime", WaitClock::GameTime, 10, 0.0f},
                      SameLengthCase{"RealTenthFromFrame24", WaitClock::RealTime, 24, 0.1f}),
    [](const ::testing::TestParamInfo<SameLengthCase>& info) { return info.param.name; });

} // namespace
