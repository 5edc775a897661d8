/*
 * Checks that a figure's animator is switched off as soon as the starter is added and comes back
 * on after a random delay. FramesUntilEnabled steps the runtime and counts the frames, so the
 * tests can bound the delay without knowing the value drawn.
 */
#include "game/passengers/AsyncAnimatorStarter.h"

#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

namespace {

class AsyncAnimatorStarter : public testing::Test {
protected:
    engine::Runtime runtime{11};

    // Frames until the animator is enabled again, or -1 within the limit.
    int FramesUntilEnabled(const engine::Animator& animator, int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            runtime.Step();
            if (animator.enabled()) {
                return frame;
            }
        }
        return -1;
    }
};

TEST_F(AsyncAnimatorStarter, HoldsTheAnimatorForUpToTwoSeconds) {
    // Eight figures draw eight delays from one seeded runtime, which samples the range repeatably.
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& figure = runtime.scene().CreateObject("Figure");
        auto& animator = figure.AddComponent<engine::Animator>();
        figure.AddComponent<::AsyncAnimatorStarter>();
        EXPECT_FALSE(animator.enabled());

        const int frames = FramesUntilEnabled(animator);

        EXPECT_GE(frames, 1);
        EXPECT_LE(frames, 121); // two seconds at 60 frames a second, and the frame the wait ends in
    }
}

TEST_F(AsyncAnimatorStarter, DisabledBeforeTheDelayEndsItHoldsAgainWhenReenabled) {
    engine::GameObject& figure = runtime.scene().CreateObject("Figure");
    auto& animator = figure.AddComponent<engine::Animator>();
    figure.AddComponent<::AsyncAnimatorStarter>();
    figure.SetActive(false);

    // Longer than the longest hold of two seconds, so a delay that went on while the figure was
    // inactive would have ended by now.
    runtime.StepSeconds(2.5f);
    EXPECT_FALSE(animator.enabled());

    figure.SetActive(true);
    EXPECT_FALSE(animator.enabled());
    // At least one more frame passes, so the time spent inactive did not use up the new hold.
    EXPECT_GE(FramesUntilEnabled(animator), 1);
}

} // namespace
