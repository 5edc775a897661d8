/*
 * Moves an object frame by frame and checks which points its trail keeps, how they fade and when
 * they are dropped. Points are added as the runtime steps, so a position must be set before the
 * step that is to record it.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(TrailRenderer, KeepsPointsAlongThePathForItsTimeAndFadesThem) {
    Runtime runtime;
    GameObject& bus = runtime.scene().CreateObject("wheel");
    auto& trail = bus.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.color = {0.2f, 0.2f, 0.2f, 1.0f};
    for (int frame = 0; frame < 20; ++frame) {
        bus.transform().SetPosition({frame * 0.1f, 0, 0});
        runtime.Step();
    }
    // 0.5 s at 60 frames per second: about 30 frames of points, but only 20 frames ran
    EXPECT_EQ(trail.points().size(), 20u);
    for (int frame = 20; frame < 60; ++frame) {
        bus.transform().SetPosition({frame * 0.1f, 0, 0});
        runtime.Step();
    }
    // The trail is now full: 0.5 s * 60 frames = 30 points, with one either way for rounding at
    // the cut-off.
    EXPECT_NEAR(static_cast<double>(trail.points().size()), 30.0, 1.0);

    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    // The points come out oldest first, so the front is the tail and the back is where the object
    // stands now.
    trail.Build(runtime.time().time(), positions, colors);
    ASSERT_GE(colors.size(), 2u);
    EXPECT_LT(colors.front().w, 0.1f); // the tail has nearly faded
    EXPECT_NEAR(colors.back().w, 1.0f, 1e-5f);
    EXPECT_EQ(positions.back(), bus.transform().position());
}

TEST(TrailRenderer, StandingStillAddsNoPointsAndReenablingStartsAfresh) {
    Runtime runtime;
    GameObject& bus = runtime.scene().CreateObject("wheel");
    auto& trail = bus.AddComponent<TrailRenderer>();
    runtime.StepFrames(10);
    // The first frame lays one point and the nine after it add none, since the object has not
    // moved.
    EXPECT_EQ(trail.points().size(), 1u);

    bus.transform().SetPosition({1, 0, 0});
    runtime.Step();
    EXPECT_EQ(trail.points().size(), 2u);
    bus.SetActive(false);
    // The jump happens while inactive; had the old points survived, the trail would stretch from 1
    // to 50.
    bus.transform().SetPosition({50, 0, 0});
    bus.SetActive(true);
    EXPECT_TRUE(trail.points().empty());
}

TEST(TrailRenderer, NotEmittingLetsTheOldPointsFadeAway) {
    Runtime runtime;
    GameObject& bus = runtime.scene().CreateObject("wheel");
    auto& trail = bus.AddComponent<TrailRenderer>();
    trail.time = 0.2f;
    for (int frame = 0; frame < 5; ++frame) {
        bus.transform().SetPosition({frame * 1.0f, 0, 0});
        runtime.Step();
    }
    trail.emitting = false;
    bus.transform().SetPosition({10, 0, 0});
    // Longer than the trail's 0.2 s, so even the newest of the five points has expired.
    runtime.StepSeconds(0.3f);
    EXPECT_TRUE(trail.points().empty());
}

} // namespace
