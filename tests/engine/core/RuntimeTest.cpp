#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace engine;

namespace {

// A system that takes itself out of the frame loop when it goes, and runs a step of its own when animated.
class Hook : public FrameSystem {
public:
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
        if (PhysicsWorld::Current().Colliders().empty()) {
            runtime.scene().CreateObject("first collider").AddComponent<BoxCollider>();
        }
    });
    Hook second(runtime, nullptr);
    Hook third(runtime, nullptr);
    Hook fourth(runtime, nullptr);

    runtime.StepFrames(2);
    for (const Hook* hook : {&wakesPhysics, &second, &third, &fourth}) {
        EXPECT_EQ(hook->animated, 2);
    }
    EXPECT_EQ(PhysicsWorld::Current().Colliders().size(), 1u);
}

TEST(RuntimeSystems, ASystemThatGoesWhileTheFrameLoopWalksThemIsNotCalledAndTheRestAreCalledOnce) {
    Runtime runtime;
    std::unique_ptr<Hook> dropped;
    Hook drops(runtime, [&] { dropped.reset(); });
    dropped = std::make_unique<Hook>(runtime, nullptr);
    Hook after(runtime, nullptr);

    runtime.Step();
    EXPECT_EQ(dropped, nullptr);
    EXPECT_EQ(drops.animated, 1);
    EXPECT_EQ(after.animated, 1);
}

} // namespace
