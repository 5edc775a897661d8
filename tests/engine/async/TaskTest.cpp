/*
 * Steps a runtime by hand to check when tasks end, what value they give and that their coroutine
 * frames are freed. A task needs no start call: calling its coroutine sets it going, whether or
 * not the handle is kept. The first tests record frame numbers or look at IsDone between steps.
 * The shutdown tests let the runtime go out of scope while tasks still wait and count the
 * destroyed Sentinel locals, with the counter declared outside the runtime's block so that it can
 * be read afterwards.
 */
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {

// Hides the engine's template of the same name, so the tests spell out engine::Task.
class Task : public ::testing::Test {
protected:
    Runtime runtime;
    int64_t Frame() { return runtime.time().frameCount(); }
};

TEST_F(Task, DelaysAndValuesAcrossFrames) {
    std::vector<int64_t> frames;
    auto twice = [&](int x) -> engine::Task<int> {
        co_await Tasks::Delay(0.5);
        frames.push_back(Frame());
        co_return x * 2;
    };
    auto outer = [&]() -> engine::Task<int> {
        // Outer goes on in the frame in which twice ends, so its next delay counts from 30: 250 ms
        // are 15 frames, giving 45, and two more give 47.
        int a = co_await twice(2);
        co_await Tasks::DelayMs(250);
        frames.push_back(Frame());
        co_await Tasks::DelayFrames(2);
        frames.push_back(Frame());
        co_return a + 1;
    };
    engine::Task<int> task = outer();
    EXPECT_FALSE(task.IsDone());
    runtime.StepFrames(60);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 5);
    EXPECT_EQ(frames, (std::vector<int64_t>{30, 45, 47}));
}

TEST_F(Task, WhenAllWaitsForTheSlowest) {
    std::vector<engine::Task<>> tasks;
    tasks.push_back(Tasks::DelayFrames(2));
    tasks.push_back(Tasks::DelayFrames(5));
    tasks.push_back(Tasks::Delay(0.05));
    engine::Task<> all = Tasks::WhenAll(std::move(tasks));
    runtime.StepFrames(4);
    // The two-frame delay and the one of 0.05 s (three frames) are over by now; only the
    // five-frame delay still holds the whole back.
    EXPECT_FALSE(all.IsDone());
    runtime.Step();
    EXPECT_TRUE(all.IsDone());
}

TEST_F(Task, UntilAConditionAndUnderAPausedClock) {
    bool ready = false;
    engine::Task<> until = Tasks::WaitUntil([&] { return ready; });
    engine::Task<> real = Tasks::DelayRealtime(0.1);
    engine::Task<> game = Tasks::Delay(0.1);
    // Set after the delays were created, yet it still holds up the game delay. The real one needs
    // 0.1 s, or 6 of the 10 frames.
    runtime.time().SetTimeScale(0.0f);
    runtime.StepFrames(10);
    EXPECT_FALSE(until.IsDone());
    EXPECT_TRUE(real.IsDone());
    EXPECT_FALSE(game.IsDone());
    ready = true;
    // The condition is still tested under a paused clock, so one step is enough.
    runtime.Step();
    EXPECT_TRUE(until.IsDone());
}

TEST_F(Task, ADroppedTaskStillRunsAndStoppingRoutinesLeavesTasksAlone) {
    class Host : public Component {};
    Host& host = runtime.scene().CreateObject("host").AddComponent<Host>();
    int ran = 0;
    auto body = [&]() -> engine::Task<> {
        co_await Tasks::DelayFrames(2);
        ++ran;
    };
    auto routine = [&]() -> Routine {
        body(); // handle dropped on purpose
        co_await WaitFrames(10);
    };
    host.StartRoutine(routine());
    // Stops the routine before any frame has passed, while the task it started still has two
    // frames to go.
    host.StopAllRoutines();
    runtime.StepFrames(3);
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadDispatcher, WorkFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    Runtime runtime;
    std::thread::id ranOn;
    int64_t ranInFrame = -1;
    std::thread worker([&] {
        runtime.dispatcher().Post([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = runtime.time().frameCount();
        });
    });
    // Once joined, the worker has surely posted, and reading ranInFrame here cannot race with it.
    // The value is still -1 because Post only queues the work.
    worker.join();
    EXPECT_EQ(ranInFrame, -1);
    runtime.Step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(ranInFrame, 1);
}

} // namespace

namespace {

// Counts its own end, to see a coroutine frame freed.
struct Sentinel {
    // Points at a counter of the test, which has to outlive the coroutine frame holding this.
    int* ends;
    ~Sentinel() { ++*ends; }
};

TEST(TaskAtShutdown, FramesLetGoOfAreFreedWithTheRuntimeEvenWhenTheyAwaitOtherTasks) {
    int ends = 0;
    {
        Runtime runtime;
        // Three deep: the outer task's handle is dropped at once; it waits on a task that waits on a delay.
        auto inner = [&ends]() -> engine::Task<> {
            Sentinel sentinel{&ends};
            co_await Tasks::Delay(100.0);
        };
        auto middle = [&ends, &inner]() -> engine::Task<> {
            Sentinel sentinel{&ends};
            co_await inner();
        };
        auto outer = [&ends, &middle]() -> engine::Task<> {
            Sentinel sentinel{&ends};
            co_await middle();
        };
        (void)outer();
        engine::Task<> kept = middle(); // let go of only as the block ends, just before the runtime goes
        runtime.StepFrames(3);
        EXPECT_EQ(ends, 0);
    }
    // Three frames from the dropped outer chain and two from kept, which is a middle with its own
    // inner.
    EXPECT_EQ(ends, 5);
}

} // namespace

namespace {

// What a task at the end of the game may wait on: each ends a runtime with the task still waiting.
struct ShutdownCase {
    // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores and no duplicates.
    const char* name;
    bool keepHandle; // the task is owned by a component of the scene rather than let go of
    bool whenAll;    // waits on WhenAll of a delay and a condition rather than on the condition itself
};

class TaskAtShutdownWaiting : public ::testing::TestWithParam<ShutdownCase> {};

TEST_P(TaskAtShutdownWaiting, FreesEveryFrameAndConditionOnce) {
    const ShutdownCase c = GetParam();
    int ends = 0;
    std::weak_ptr<int> watched;
    {
        Runtime runtime;
        class Holder : public Component {
        public:
            engine::Task<> job;
        };
        GameObject& object = runtime.scene().CreateObject("holder");
        Holder& holder = object.AddComponent<Holder>();
        std::weak_ptr<GameObject> self = object.weak_from_this();
        auto target = std::make_shared<int>(1);
        watched = target;
        auto body = [&ends, c, self, weakTarget = std::weak_ptr<int>(target)]() -> engine::Task<> {
            Sentinel sentinel{&ends};
            // True only once both the holder object and target are gone. With target reset before
            // the block ends, the object alone keeps it false, so it can turn true during the
            // teardown while the task still waits.
            auto holds = [self, weakTarget] { return self.expired() && weakTarget.expired(); };
            if (c.whenAll) {
                std::vector<engine::Task<>> both;
                both.push_back(Tasks::Delay(100.0f));
                both.push_back(Tasks::WaitUntil(holds));
                co_await Tasks::WhenAll(std::move(both));
            } else {
                co_await engine::WaitUntil(holds);
            }
        };
        if (c.keepHandle) {
            holder.job = body();
        } else {
            (void)body();
        }
        runtime.StepFrames(3);
        target.reset();
        EXPECT_EQ(ends, 0);
    }
    // One means freed once: 0 would be a frame left behind, 2 one destroyed twice.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(watched.expired());
}

INSTANTIATE_TEST_SUITE_P(TaskAtShutdown, TaskAtShutdownWaiting,
                         ::testing::Values(ShutdownCase{"DroppedOnCondition", false, false},
                                           ShutdownCase{"DroppedOnWhenAll", false, true},
                                           ShutdownCase{"OwnedOnCondition", true, false},
                                           ShutdownCase{"OwnedOnWhenAll", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A task let go of that awaits a task it does not own, kept alive by the object it holds.
TEST(TaskAtShutdown, AFrameAwaitingATaskOwnedElsewhereGoesWithTheRuntime) {
    int ends = 0;
    {
        Runtime runtime;
        class Holder : public Component {
        public:
            engine::Task<> child;
        };
        auto object = runtime.scene().CreateObject("holder").weak_from_this().lock();
        Holder& holder = object->AddComponent<Holder>();
        std::weak_ptr<GameObject> self = object;
        holder.child = Tasks::WaitUntil([self] { return self.expired(); });
        // The frame's copy of keep holds the object, the object's Holder owns child, and child
        // ends only when the object is gone. The parent waits on child, so the ring cannot undo
        // itself and lasts until the runtime ends.
        auto parent = [&ends](std::shared_ptr<GameObject> keep, Holder& h) -> engine::Task<> {
            Sentinel sentinel{&ends};
            co_await h.child;
        };
        (void)parent(object, holder);
        object.reset();
        runtime.StepFrames(2);
        EXPECT_EQ(ends, 0);
    }
    EXPECT_EQ(ends, 1);
}

} // namespace
