#include "game/core/BetterWaitForSeconds.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Host : public engine::Component {};

class BetterWaitForSecondsTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Host& host = runtime.scene().CreateObject("host").AddComponent<Host>();
    SecondsWaitPool& pool = BetterWaitForSeconds::GameTimePool();
    std::vector<const SecondsWait*> objects;
    std::vector<int64_t> resumedAt;

    engine::Routine WaitOnce(SecondsWaitPool& from, float seconds) {
        auto wait = from.Wait(seconds);
        objects.push_back(&wait.object());
        co_await wait;
        resumedAt.push_back(runtime.time().frameCount());
    }
};

} // namespace

TEST_F(BetterWaitForSecondsTest, TwoWaitsAtOnceGetTwoObjectsThatBothReturnToThePool) {
    const size_t freeBefore = pool.FreeCount();
    host.StartRoutine(WaitOnce(pool, 0.1f));
    host.StartRoutine(WaitOnce(pool, 0.2f));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(objects[0], objects[1]);

    runtime.StepSeconds(0.25f);
    ASSERT_EQ(resumedAt.size(), 2u);
    EXPECT_EQ(pool.FreeCount(), std::max<size_t>(freeBefore, 2));

    host.StartRoutine(WaitOnce(pool, 0.1f)); // warmed up: an object is reused, none is made
    EXPECT_TRUE(objects[2] == objects[0] || objects[2] == objects[1]);
}

TEST_F(BetterWaitForSecondsTest, ResumesAtTheFirstFrameWhoseGameTimeReachesTheEnd) {
    runtime.time().SetTimeScale(0.5f);
    host.StartRoutine(WaitOnce(pool, 0.5f));

    runtime.StepFrames(70);

    EXPECT_EQ(resumedAt, (std::vector<int64_t>{60})) << "0.5 s of game time at half speed is 60 frames";
}

TEST_F(BetterWaitForSecondsTest, RealTimeWaitIgnoresThePausedGameClock) {
    runtime.time().SetTimeScale(0.0f);
    host.StartRoutine(WaitOnce(BetterWaitForSeconds::RealTimePool(), 1.0f));

    runtime.StepFrames(70);

    EXPECT_EQ(resumedAt, (std::vector<int64_t>{60}));
}

TEST_F(BetterWaitForSecondsTest, RoutineStoppedWhileWaitingHandsItsObjectBack) {
    host.StartRoutine(WaitOnce(pool, 5.0f));
    const size_t freeWhileWaiting = pool.FreeCount();

    host.StopAllRoutines();

    EXPECT_EQ(pool.FreeCount(), freeWhileWaiting + 1);
    EXPECT_TRUE(resumedAt.empty());
}
