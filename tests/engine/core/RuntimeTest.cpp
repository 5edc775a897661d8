/*
 * These tests step a runtime frame by frame and check who gets called when things change in the
 * middle. Two of them add or remove a system while the frame loop is walking its list, using Hook
 * to run code from inside an animation phase. The third takes the focus away and gives it back,
 * and compares game time, updates, a routine and a tween before, during and after. Every step is
 * 1/60 s, so frame counts convert directly to seconds.
 */
#include "engine/core/Runtime.h"
#include "engine/input/QueuedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace engine;

namespace {

// A system that takes itself out of the frame loop when it goes, and runs a step of its own when animated.
class Hook : public FrameSystem {
public:
    // The hook registers its own address and takes it out again in the destructor, so the runtime
    // must be declared before its hooks and outlive them.
    Hook(Runtime& runtime, std::function<void()> step) : runtime(runtime), step(std::move(step)) {
        runtime.AddSystem(*this);
    }
    ~Hook() override { runtime.RemoveSystem(*this); }
    int animated = 0;

    void Animate(const Time&) override {
        ++animated;
        if (step) {
            step();
        }
    }

private:
    Runtime& runtime;
    std::function<void()> step;
};

TEST(RuntimeSystems, ASystemThatJoinsWhileTheFrameLoopWalksThemRunsFromTheNextPhase) {
    Runtime runtime;
    // The first collider of the runtime wakes from an animation step: the physics world joins the loop.
    Hook wakesPhysics(runtime, [&] {
        // The check for an empty list makes this happen in the first frame only.
        if (PhysicsWorld::Current().Colliders().empty()) {
            runtime.scene().CreateObject("first collider").AddComponent<BoxCollider>();
        }
    });
    Hook second(runtime, nullptr);
    Hook third(runtime, nullptr);
    Hook fourth(runtime, nullptr);

    runtime.StepFrames(2);
    for (const Hook* hook : {&wakesPhysics, &second, &third, &fourth}) {
        // Two frames give exactly two calls each: the list growing during the walk may neither
        // skip a hook nor call one twice.
        EXPECT_EQ(hook->animated, 2);
    }
    EXPECT_EQ(PhysicsWorld::Current().Colliders().size(), 1u);
}

TEST(RuntimeSystems, ASystemThatGoesWhileTheFrameLoopWalksThemIsNotCalledAndTheRestAreCalledOnce) {
    Runtime runtime;
    std::unique_ptr<Hook> dropped;
    // The hook to be dropped is created after this one and before the last, so it goes just before
    // its turn. The lambda holds the pointer by reference because it is still null here.
    Hook drops(runtime, [&] { dropped.reset(); });
    dropped = std::make_unique<Hook>(runtime, nullptr);
    Hook after(runtime, nullptr);

    runtime.Step();
    EXPECT_EQ(dropped, nullptr);
    EXPECT_EQ(drops.animated, 1);
    // The removal must not make the walk step over the hook that follows.
    EXPECT_EQ(after.animated, 1);
}

// Counts the frames in which the game updated it.
class Updates : public Component {
public:
    int count = 0;

protected:
    void Update() override { ++count; }
};

TEST(RuntimePause, WithoutTheFocusNoGameTimeUpdateRoutineOrTweenMovesAndAllGoOnWhenItIsBack) {
    Runtime runtime;
    QueuedInput input;
    runtime.SetInputSource(&input);
    Updates& updates = runtime.scene().CreateObject("updated").AddComponent<Updates>();
    bool waited = false;
    // A coroutine lambda reads its captures through the lambda object, so the object is kept in a
    // variable that lives until the end of the test.
    auto wait = [&]() -> Routine {
        co_await WaitForSeconds(1.0);
        waited = true;
    };
    updates.StartRoutine(wait());
    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 2.0f).SetEase(Ease::Linear);
    runtime.StepFrames(30);
    const float time = runtime.time().time();
    const int updated = updates.count;
    const float tweened = value;

    input.EnqueueFocus(false);
    // These 120 frames are 2 s, longer than the routine's wait of 1 s, so a wait that ran on real
    // time would end here. Real time reaches (30 + 120) / 60 = 2.5 s.
    runtime.StepFrames(120);
    EXPECT_TRUE(runtime.paused());
    EXPECT_EQ(runtime.time().time(), time);
    EXPECT_EQ(updates.count, updated);
    EXPECT_EQ(value, tweened);
    EXPECT_FALSE(waited);
    EXPECT_NEAR(runtime.time().unscaledTime(), 2.5f, 1e-3f) << "real time goes on";

    input.EnqueueFocus(true);
    // With the 30 frames from before the pause this makes 1 s of game time: the routine's wait is
    // over and the 2 s tween is halfway, at 0.5.
    runtime.StepFrames(30);
    EXPECT_FALSE(runtime.paused());
    EXPECT_NEAR(runtime.time().time(), time + 0.5f, 1e-4f);
    EXPECT_EQ(updates.count, updated + 30);
    EXPECT_TRUE(waited);
    EXPECT_NEAR(value, 0.5f, 0.02f);
}

} // namespace
