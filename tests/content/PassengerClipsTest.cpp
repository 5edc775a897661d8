#include "content/PassengerClips.h"

#include "engine/render/Mesh.h"
#include "game/passengers/AnimationBakedDataSO.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace {

// How far apart two frames of the same figure are: the largest distance between matching vertices.
float LargestMove(const engine::Mesh& a, const engine::Mesh& b) {
    float largest = 0.0f;
    for (size_t i = 0; i < a.vertexCount(); ++i) {
        largest = std::max(largest, glm::distance(a.positions()[i], b.positions()[i]));
    }
    return largest;
}

TEST(PassengerClips, BakesIdleRunAndSitWithTheirFramesAndRates) {
    struct Case {
        PassengerClipSpec spec;
        float smallestMove; // world units: every frame differs visibly from the one before
    };
    const AnimationBakedDataSO& clips = *PassengerClips();
    for (const Case& c : {Case{kPassengerIdleClip, 0.001f}, Case{kPassengerRunClip, 0.02f},
                          Case{kPassengerSitClip, 0.001f}}) {
        SCOPED_TRACE(c.spec.name);
        const AnimationBakedDataSO::Animation* clip = clips.Find(c.spec.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->FPS, c.spec.fps);
        ASSERT_EQ(static_cast<int>(clip->Meshes.size()), c.spec.frames);
        for (size_t i = 0; i < clip->Meshes.size(); ++i) {
            const engine::Mesh& frame = *clip->Meshes[i];
            const engine::Mesh& previous = *clip->Meshes[(i + clip->Meshes.size() - 1) % clip->Meshes.size()];
            EXPECT_EQ(frame.Validate(), "") << "frame " << i;
            ASSERT_EQ(frame.vertexCount(), previous.vertexCount());
            EXPECT_GT(LargestMove(frame, previous), c.smallestMove) << "frame " << i;
        }
    }
}

TEST(PassengerClips, TheFigureIsAboutOnePointTwoUnitsTallAndFitsItsQueueSpacing) {
    const AnimationBakedDataSO& clips = *PassengerClips();
    for (const auto& clip : clips.Animations) {
        for (const auto& frame : clip.Meshes) {
            const engine::Bounds& box = frame->bounds();
            SCOPED_TRACE(frame->Name());
            EXPECT_GT(box.min.y, -0.06f); // on the ground, a little in the air at most while running
            EXPECT_LT(box.min.y, 0.1f);
            EXPECT_LT(box.max.x - box.min.x, 1.0f);         // narrower than a bus seat row's spacing
            EXPECT_LT(box.max.z - box.min.z, 1.75f * 0.5f); // half the spacing of a queue
        }
    }
    const engine::Bounds& standing = clips.Find("Idle")->Meshes.front()->bounds();
    EXPECT_NEAR(standing.max.y, 1.2f, 0.05f);
    EXPECT_LT(clips.Find("Sit")->Meshes.front()->bounds().max.y, standing.max.y);
}

// Hundreds of figures are drawn every frame on software GL: each frame of each clip keeps to its budget.
TEST(PassengerClips, EveryFrameKeepsToItsTriangleBudget) {
    for (const auto& clip : PassengerClips()->Animations) {
        for (const auto& frame : clip.Meshes) {
            EXPECT_LE(frame->triangleCount(), 300u) << frame->Name();
        }
    }
}

TEST(PassengerClips, TheClipSetIsBakedOnceAndShared) {
    EXPECT_EQ(PassengerClips(), PassengerClips());
    EXPECT_EQ(PassengerOldStates(), PassengerOldStates());
}

TEST(PassengerClips, PeopleAreaStatesReuseTheBakedFrames) {
    const AnimationBakedDataSO& clips = *PassengerClips();
    const engine::Animator::StateSet& states = *PassengerOldStates();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].name, "OldIdle");
    EXPECT_EQ(states[0].frames, clips.Find("Idle")->Meshes);
    EXPECT_EQ(states[1].name, "OldWalk");
    EXPECT_EQ(states[1].frames, clips.Find("Run")->Meshes);
    EXPECT_EQ(states[2].name, "OldSit");
    EXPECT_EQ(states[3].name, "OldBusSit");
    EXPECT_EQ(states[3].frames, clips.Find("Sit")->Meshes);
}

} // namespace
