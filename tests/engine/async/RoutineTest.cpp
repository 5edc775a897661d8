/*
 * Steps a runtime by hand, frame by frame, and checks in which frame each wait of a routine lets
 * go. A routine here is a coroutine lambda handed to StartRoutine on a component; it writes to the
 * journal through Note, and the test compares the entries and their frame numbers. The frame count
 * starts at 0, and a step adds one frame, a sixtieth of a second. Later tests end routines early:
 * by stopping them, or by disabling or destroying their owner.
 */
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Host : public Component {};

// Has the name of the engine's coroutine type and hides it in the tests, which is why their
// lambdas return engine::Routine in full.
class Routine : public ::testing::Test {
protected:
    // Has to stay ahead of object and host, which are initialised from it in order of declaration.
    Runtime runtime;
    GameObject& object = runtime.scene().CreateObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> journal;

    void Note(const std::string& what) {
        journal.push_back(what + "@" + std::to_string(runtime.time().frameCount()));
    }
};

TEST_F(Routine, RunToTheFirstWaitAtOnceThenResumeFrameByFrame) {
    auto routine = [&]() -> engine::Routine {
        Note("start");
        co_await NextFrame();
        Note("next");
        // Counted from the frame in which the wait begins: begun in frame 1, it ends in frame 1 +
        // 3 = 4.
        co_await WaitFrames(3);
        Note("three later");
    };
    host.StartRoutine(routine());
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0"}));
    runtime.StepFrames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0", "next@1", "three later@4"}));
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

TEST_F(Routine, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    auto gameWait = [&]() -> engine::Routine {
        co_await WaitForSeconds(1.0);
        Note("game");
    };
    auto realWait = [&]() -> engine::Routine {
        co_await WaitForSecondsRealtime(1.0);
        Note("real");
    };
    // At half speed a frame adds 1/120 s of game time, so a game second takes 120 frames while a
    // real second still takes 60.
    runtime.time().SetTimeScale(0.5f);
    host.StartRoutine(gameWait());
    host.StartRoutine(realWait());
    runtime.StepFrames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"real@60"}));
    runtime.StepFrames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"real@60", "game@120"}));

    journal.clear();
    runtime.time().SetTimeScale(0.0f);
    host.StartRoutine(gameWait());
    host.StartRoutine(realWait());
    // The frame count runs on from 120, so the real wait ends at 120 + 60 = 180; the frames after
    // that give the game wait ample time to end if it moved at all.
    runtime.StepFrames(600);
    EXPECT_EQ(journal, (std::vector<std::string>{"real@180"})) << "a paused game never ends a game-time wait";
}

// A level played again starts its waits on a clock that has run on: each wait must still last as many
// frames as the same wait begun at the start.
TEST_F(Routine, AWaitLastsAsManyFramesWhateverTheClockReadWhenItBegan) {
    for (const float seconds : {1.0f / 60.0f, 0.05f, 0.1f, 0.25f, 0.3f, 0.5f, 1.0f, 1.5f}) {
        std::vector<int64_t> lengths; // frames of each wait, one after the other for a minute of game time
        // The runtime is shared by all the values of seconds, so each value starts at a later
        // clock reading than the one before.
        const float until = runtime.time().time() + 60.0f;
        auto backToBack = [&]() -> engine::Routine {
            while (runtime.time().time() < until) {
                const int64_t begun = runtime.time().frameCount();
                co_await WaitForSeconds(seconds);
                lengths.push_back(runtime.time().frameCount() - begun);
            }
        };
        host.StartRoutine(backToBack());
        runtime.StepSeconds(61.0f);
        ASSERT_FALSE(lengths.empty());
        // The set folds equal lengths into one entry: 30, 30, 31 would leave {30, 31}, which
        // differs from {30}, so one odd wait is enough to fail.
        EXPECT_EQ(std::set<int64_t>(lengths.begin(), lengths.end()), std::set<int64_t>{lengths.front()})
            << "frames of a wait of " << seconds << " s";
    }
}

TEST_F(Routine, AWaitThatIsAlreadyOverStillLastsIntoTheNextFrame) {
    class StartsInUpdate : public Component {
    public:
        std::function<engine::Routine()> make;

    protected:
        // Starting here puts the start inside a frame, ahead of that frame's routine step, unlike
        // a start made between steps.
        void Update() override {
            if (make) {
                StartRoutine(make());
                make = nullptr;
            }
        }
    };
    auto zeroWait = [&]() -> engine::Routine {
        co_await WaitForSeconds(0.0);
        Note("after zero wait");
        co_await WaitUntil([] { return true; });
        Note("after true condition");
    };
    object.AddComponent<StartsInUpdate>().make = zeroWait;
    runtime.Step();
    EXPECT_TRUE(journal.empty()) << "the routine step of the same frame must not end the wait";
    // The zero wait begun in frame 1 ends in frame 2; the true condition, first awaited in frame
    // 2, lets go in frame 3.
    runtime.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"after zero wait@2", "after true condition@3"}));
}

TEST_F(Routine, ConditionIsTestedOncePerFrame) {
    int tests = 0;
    bool open = false;
    auto routine = [&]() -> engine::Routine {
        co_await WaitUntil([&] {
            ++tests;
            return open;
        });
        Note("open");
    };
    host.StartRoutine(routine());
    runtime.StepFrames(4);
    // Four frames give four tests, so starting the routine does not test the condition by itself.
    EXPECT_EQ(tests, 4);
    open = true;
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"open@5"}));
}

TEST_F(Routine, AwaitingAnotherRoutineRunsItInside) {
    auto inner = [&]() -> engine::Routine {
        Note("inner start");
        co_await WaitFrames(2);
        Note("inner end");
    };
    auto outer = [&]() -> engine::Routine {
        Note("outer start");
        // Costs no frame of its own: inner starts in frame 0 along with outer, and outer goes on
        // in frame 2, the same one in which inner ends.
        co_await inner();
        Note("outer end");
    };
    host.StartRoutine(outer());
    runtime.StepFrames(3);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"outer start@0", "inner start@0", "inner end@2", "outer end@2"}));
}

TEST_F(Routine, StopOneStopAllAndDisablingTheOwnerEndThem) {
    // The name is taken by value so that the coroutine keeps its own copy; a reference would point
    // at a temporary gone once the StartRoutine statement ends.
    auto forever = [&](std::string name) -> engine::Routine {
        while (true) {
            co_await NextFrame();
            Note(name);
        }
    };
    RoutineHandle a = host.StartRoutine(forever("a"));
    RoutineHandle b = host.StartRoutine(forever("b"));
    runtime.Step();
    host.StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@1", "b@2"}));

    host.StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());

    RoutineHandle c = host.StartRoutine(forever("c"));
    object.SetActive(false);
    EXPECT_FALSE(c.IsRunning()) << "deactivating the object stops its routines";
    EXPECT_FALSE(host.StartRoutine(forever("d")).IsRunning()) << "an inactive component starts nothing";
    object.SetActive(true);
    RoutineHandle e = host.StartRoutine(forever("e"));
    host.SetEnabled(false);
    EXPECT_FALSE(e.IsRunning()) << "disabling the component stops its routines";
}

TEST_F(Routine, ARoutineMayStopItself) {
    auto routine = [&]() -> engine::Routine {
        co_await NextFrame();
        // Stopping does not cut off the code already running: it goes on to the next co_await and
        // is not resumed from there.
        host.StopAllRoutines();
        Note("after stop");
        co_await NextFrame();
        Note("never");
    };
    RoutineHandle handle = host.StartRoutine(routine());
    runtime.StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"after stop@1"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routine, CustomWaitsAreAskedUntilTheyLetGo) {
    struct Countdown : CustomYield {
        int left = 3;
        // Changes state with each call, so the frame of release tells the number of calls: 2 and 1
        // keep waiting, 0 lets go on the third, in frame 3.
        bool KeepWaiting() override { return --left > 0; }
    } countdown;
    auto routine = [&]() -> engine::Routine {
        co_await Wait(countdown);
        Note("done");
    };
    host.StartRoutine(routine());
    runtime.StepFrames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"done@3"}));
}

TEST_F(Routine, DestroyingTheOwnerEndsTheRoutine) {
    auto routine = [&]() -> engine::Routine {
        co_await WaitFrames(2);
        Note("never");
    };
    RoutineHandle handle = host.StartRoutine(routine());
    runtime.scene().Destroy(object);
    runtime.StepFrames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.empty());
}

TEST_F(Routine, ARoutineStoppedWhileItAwaitsATaskIsNotResumedWhenTheTaskEnds) {
    int taskEnds = 0;
    auto task = [&]() -> Task<int> {
        co_await Tasks::DelayFrames(2);
        ++taskEnds;
        co_return 7;
    };
    auto routine = [&]() -> engine::Routine {
        const int value = co_await task();
        Note("got " + std::to_string(value));
    };
    RoutineHandle stopped = host.StartRoutine(routine());
    // Leaves the routine halfway: the task started in frame 0 is due in frame 2, and the stop
    // falls after frame 1.
    runtime.Step();
    host.StopRoutine(stopped);
    runtime.StepFrames(3);
    EXPECT_EQ(taskEnds, 1) << "the task runs to its end all the same";
    EXPECT_TRUE(journal.empty());

    host.StartRoutine(routine());
    runtime.StepFrames(4);
    // Started in frame 4, the task ends in frame 6 and the routine takes its value up in the frame after.
    EXPECT_EQ(journal, (std::vector<std::string>{"got 7@7"})) << "one not stopped gets the value";
}

TEST_F(Routine, ARoutineResumedByATaskMayDisableItsOwner) {
    auto routine = [&]() -> engine::Routine {
        co_await Tasks::DelayFrames(1);
        // The routine stopped by this is the one now executing, resumed in frame 2 after the delay
        // ended in frame 1.
        object.SetActive(false);
        Note("after disabling");
        co_await NextFrame();
        Note("never");
    };
    RoutineHandle handle = host.StartRoutine(routine());
    runtime.StepFrames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"after disabling@2"}));
    EXPECT_FALSE(handle.IsRunning());
}

} // namespace
