/*
 * Steps an engine runtime frame by frame and checks which baked mesh a figure's renderer holds
 * after each stretch of time. The fixture bakes two small clips, and MakeFigure wires them and a
 * renderer into a controller before a test calls Play. ShownFrame then turns the mesh on the
 * renderer back into a frame number by looking it up in the clip. With that number the tests cover
 * the frame rate, wrapping, switching, repeated and failed calls, deactivation and random starts.
 */
#include "game/passengers/AnimatedMeshController.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/passengers/AnimationBakedDataSO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace {

AnimationBakedDataSO::Animation MakeClip(const std::string& name, int frames, int fps) {
    AnimationBakedDataSO::Animation clip{name, fps, {}};
    for (int i = 0; i < frames; ++i) {
        // Each frame gets a mesh object of its own, because ShownFrame tells frames apart by
        // pointer.
        clip.Meshes.push_back(std::make_shared<engine::Mesh>(name + " " + std::to_string(i)));
    }
    return clip;
}

// A figure with a renderer and a controller over two clips: "Idle" of 10 frames at 20 FPS and
// "Run" of 12 frames at 24 FPS.
class AnimatedMeshController : public testing::Test {
protected:
    engine::Runtime runtime{7};
    // One clip set serves all figures of a test, so ShownFrame can search it for a mesh shown by
    // any of them.
    std::shared_ptr<AnimationBakedDataSO> clips = [] {
        auto data = std::make_shared<AnimationBakedDataSO>();
        data->Animations = {MakeClip("Idle", 10, 20), MakeClip("Run", 12, 24)};
        return data;
    }();

    ::AnimatedMeshController& MakeFigure(const std::string& name = "Figure") {
        engine::GameObject& object = runtime.scene().CreateObject(name);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        // The leading :: picks the game's class; inside this fixture the bare name means the
        // fixture itself.
        auto& controller = object.AddComponent<::AnimatedMeshController>();
        controller.AnimationSO = clips;
        controller.meshRenderer = &renderer;
        return controller;
    }

    // Index of the frame the figure shows in the clip, or -1.
    int ShownFrame(const ::AnimatedMeshController& controller, const std::string& clip) const {
        // Find's result is used unchecked, so the clip asked for must be one the fixture made:
        // "Idle" or "Run".
        const auto& meshes = clips->Find(clip)->Meshes;
        const auto shown = controller.meshRenderer->mesh;
        const auto it = std::find(meshes.begin(), meshes.end(), shown);
        // A renderer with no mesh, or with a frame of the other clip, also gives -1.
        return it == meshes.end() ? -1 : static_cast<int>(it - meshes.begin());
    }
};

TEST_F(AnimatedMeshController, TenFramesAtTwentyFpsShowANewFrameEveryTwentiethOfASecondAndWrap) {
    ::AnimatedMeshController& figure = MakeFigure();

    figure.Play("Idle", false);
    ASSERT_EQ(ShownFrame(figure, "Idle"), 0); // the loop shows its first frame at once

    // at 60 frames a second, a 20 FPS clip moves on every third frame: frame 9 at 27, frame 0 again at 30
    for (int step = 1; step <= 33; ++step) {
        runtime.Step();
        // Integer division gives the clip frame and % 10 wraps it: step 29 gives 9, step 30 gives
        // 0, and step 33 gives 11 % 10 = 1, one frame into the second round.
        EXPECT_EQ(ShownFrame(figure, "Idle"), (step / 3) % 10) << "after frame " << step;
    }
}

TEST_F(AnimatedMeshController, ShowsOneFramePerRenderedFrameWhenTheClipIsFasterThanTheGame) {
    ::AnimatedMeshController& figure = MakeFigure();
    figure.Play("Idle", false);

    for (int step = 1; step <= 4; ++step) {
        runtime.Step(0.2f); // four clip frames' worth of time each
        // Surplus time is not caught up: four steps hold time for 16 clip frames, yet the clip
        // stands at frame 4.
        EXPECT_EQ(ShownFrame(figure, "Idle"), step);
    }
}

TEST_F(AnimatedMeshController, PlayingTheSameClipTwiceChangesNothingEvenAfterAStop) {
    ::AnimatedMeshController& figure = MakeFigure();
    figure.Play("Run", true);
    runtime.StepFrames(5);
    figure.StopCoroutine();
    // The start is random, so the frame has to be read here rather than assumed.
    const int stoppedAt = ShownFrame(figure, "Run");

    figure.Play("Run", true);
    // Ten game frames are worth four frames of a 24 FPS clip, enough for a restarted loop to show.
    runtime.StepFrames(10);

    EXPECT_FALSE(figure.IsPlaying());
    EXPECT_EQ(ShownFrame(figure, "Run"), stoppedAt);
    EXPECT_EQ(figure.CurrentAnimationName(), "Run");
}

TEST_F(AnimatedMeshController, SwitchingClipsPlaysTheNewClipAtItsOwnRate) {
    ::AnimatedMeshController& figure = MakeFigure();
    figure.Play("Idle", false);
    runtime.StepFrames(4);

    figure.Play("Run", false);

    // Idle had reached frame 1 after four steps; Run begins at its own frame 0 instead of carrying
    // that on.
    EXPECT_EQ(ShownFrame(figure, "Run"), 0);
    EXPECT_EQ(figure.CurrentFPS(), 24);
    runtime.StepFrames(6); // 24 FPS at 60 frames a second: a new frame every 2.5 frames
    // 6 / 2.5 = 2.4, so two whole clip frames have gone by.
    EXPECT_EQ(ShownFrame(figure, "Run"), 2);
}

TEST_F(AnimatedMeshController, AMissingClipLogsAndStopsWhatWasPlaying) {
    ::AnimatedMeshController& figure = MakeFigure();
    figure.Play("Idle", false);
    runtime.StepFrames(3);
    engine::LogCapture capture;

    figure.Play("Dance", true);
    runtime.StepFrames(10);

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "baked animasyon yok!"));
    EXPECT_FALSE(figure.IsPlaying());
    // Three steps had brought Idle to frame 1, and that mesh stays on the renderer when the loop
    // stops.
    EXPECT_EQ(ShownFrame(figure, "Idle"), 1);
    // The name is taken even though no clip was found for it.
    EXPECT_EQ(figure.CurrentAnimationName(), "Dance");
}

TEST_F(AnimatedMeshController, AnInactiveFigureLogsAndStaysStillEvenOnceActiveAgain) {
    ::AnimatedMeshController& figure = MakeFigure();
    figure.gameObject().SetActive(false);
    engine::LogCapture capture;

    figure.Play("Run", true);
    figure.gameObject().SetActive(true);
    figure.Play("Run", true); // the name was already taken: this starts nothing either
    runtime.StepFrames(10);

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "passenger aktif değil!!"));
    EXPECT_FALSE(figure.IsPlaying());
    // Neither call to Play got as far as showing a first frame, so the renderer never received a
    // mesh.
    EXPECT_EQ(figure.meshRenderer->mesh, nullptr);
}

TEST_F(AnimatedMeshController, DisablingTheFigureStopsItsLoop) {
    ::AnimatedMeshController& figure = MakeFigure();
    figure.Play("Idle", false);
    runtime.StepFrames(3);

    figure.gameObject().SetActive(false);
    // A loop still running would reach frame 4 by now: 12 steps in all, three to a frame.
    runtime.StepFrames(9);

    EXPECT_FALSE(figure.IsPlaying());
    EXPECT_EQ(ShownFrame(figure, "Idle"), 1);
}

TEST_F(AnimatedMeshController, RandomStartsKeepACrowdOutOfStep) {
    std::set<int> firstFrames;
    for (int i = 0; i < 20; ++i) {
        ::AnimatedMeshController& figure = MakeFigure("Figure " + std::to_string(i));
        figure.Play("Run", true);
        const int shown = ShownFrame(figure, "Run");
        ASSERT_GE(shown, 0);
        firstFrames.insert(shown);
    }
    // Twenty starts spread over the 12 frames of Run; the runtime's fixed seed keeps the draw the
    // same from run to run.
    EXPECT_GT(firstFrames.size(), 3u);
}

} // namespace
