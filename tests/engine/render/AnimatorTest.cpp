/*
 * Plays states on an Animator and checks which mesh it puts into its target renderer. Play sets
 * the first frame at once; after that each runtime Step adds its time, and the frame shown is the
 * elapsed time multiplied by the state's rate, rounded down and wrapped at the end. Frames are
 * told apart by mesh pointer, so the meshes need no geometry.
 */
#include "engine/render/Animator.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::vector<std::shared_ptr<engine::Mesh>> Frames(const std::string& name, int count) {
    std::vector<std::shared_ptr<engine::Mesh>> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(std::make_shared<engine::Mesh>(name + " " + std::to_string(i)));
    }
    return frames;
}

// An animator with two states: "Walk" of 6 frames at 10 a second and "Sit" of 2 frames at 2 a second.
class Animator : public testing::Test {
protected:
    engine::Runtime runtime;
    std::shared_ptr<const engine::Animator::StateSet> states =
        std::make_shared<const engine::Animator::StateSet>(
            engine::Animator::StateSet{{"Walk", Frames("Walk", 6), 10.0f}, {"Sit", Frames("Sit", 2), 2.0f}});
    // Members are initialised in the order they are declared, and each uses earlier ones: object
    // needs runtime, renderer and animator need object, and animator also needs states. Moving one
    // up would use members not yet constructed.
    engine::GameObject& object = runtime.scene().CreateObject("Figure");
    engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>();
    // The lambda lets the reference be bound and the animator be given its states and target in a
    // single initialiser.
    engine::Animator& animator = [this]() -> engine::Animator& {
        auto& made = object.AddComponent<engine::Animator>();
        made.states = states;
        made.target = &renderer;
        return made;
    }();

    // Index of the shown mesh in the given state. When the mesh is not one of that state's frames
    // the result is the frame count, for example 6 for Walk, so a wrong state never passes for a
    // frame.
    int Shown(int state) const {
        const auto& frames = (*states)[state].frames;
        return static_cast<int>(std::find(frames.begin(), frames.end(), renderer.mesh) - frames.begin());
    }
};

TEST_F(Animator, NamesHashTheSameWayEveryTime) {
    EXPECT_EQ(engine::Animator::StringToHash("OldWalk"),
              engine::Animator::StringToHash(std::string("Old") + "Walk"));
    EXPECT_NE(engine::Animator::StringToHash("OldWalk"), engine::Animator::StringToHash("OldSit"));
    EXPECT_TRUE(animator.HasState(engine::Animator::StringToHash("Sit")));
    EXPECT_FALSE(animator.HasState(engine::Animator::StringToHash("Run")));
}

TEST_F(Animator, PlayShowsTheFirstFrameAndAdvancesAtTheStateRateInALoop) {
    animator.Play("Walk");
    EXPECT_EQ(Shown(0), 0);
    EXPECT_EQ(animator.currentStateName(), "Walk");

    runtime.Step(0.25f); // 2.5 frames at 10 a second
    EXPECT_EQ(Shown(0), 2);
    // 5.5 frames, still on the last one.
    runtime.Step(0.3f);
    runtime.Step(0.1f); // 6.5 frames: round to the start
    EXPECT_EQ(Shown(0), 0);
}

TEST_F(Animator, PlayingTheStateAlreadyPlayingGoesOn) {
    animator.Play("Walk");
    runtime.Step(0.25f);

    // Asking by hash for the state that was started by name must count as the same state.
    animator.Play(engine::Animator::StringToHash("Walk"));

    EXPECT_EQ(Shown(0), 2);
    // The part of a frame already elapsed is kept too: 2.5 + 1 = 3.5 shows frame 3, where a
    // restart would show frame 1.
    runtime.Step(0.1f);
    EXPECT_EQ(Shown(0), 3);
}

TEST_F(Animator, AnotherStateStartsFromItsFirstFrame) {
    animator.Play("Walk");
    runtime.Step(0.25f);

    animator.Play("Sit");
    EXPECT_EQ(Shown(1), 0);
    EXPECT_EQ(animator.currentStateHash(), engine::Animator::StringToHash("Sit"));
    // At 2 frames a second 0.3 s is 0.6 of a frame; the next step makes it 1.2.
    runtime.Step(0.3f);
    EXPECT_EQ(Shown(1), 0);
    runtime.Step(0.3f);
    EXPECT_EQ(Shown(1), 1);
}

TEST_F(Animator, ADisabledAnimatorHoldsItsFrame) {
    animator.Play("Walk");
    runtime.Step(0.15f);
    animator.SetEnabled(false);

    // The time spent disabled is not made up later: the animator stops at 1.5 frames and the last
    // step brings it to 2.5. Had these 0.3 s counted, it would show frame 5.
    runtime.Step(0.3f);
    EXPECT_EQ(Shown(0), 1);
    animator.SetEnabled(true);
    runtime.Step(0.1f);
    EXPECT_EQ(Shown(0), 2);
}

TEST_F(Animator, AnUnknownStateWarnsAndChangesNothing) {
    animator.Play("Walk");
    // Created after the first Play, so the warning can come only from the unknown state. It has to
    // name the object, "Figure".
    engine::LogCapture capture;

    animator.Play("Dance");

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Figure"));
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_EQ(Shown(0), 0);
}

} // namespace
