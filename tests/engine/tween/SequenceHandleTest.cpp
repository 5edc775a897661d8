/*
 * Plays tween sequences on a stepped runtime and checks where targets stand and which callbacks
 * ran on which frame. A test builds a sequence, adds tweens, intervals and callbacks before the
 * first step, then steps frames and reads the transforms, the shared value or the journal. At 60
 * frames a second, a time on the timeline times 60 is the frame expected in the journal. Building
 * must come before stepping, because a started sequence refuses further tweens.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::Tweens;

namespace {

// A runtime stepped at 1/60 s, two objects to animate and a journal of callbacks with their frames.
class SequenceHandle : public ::testing::Test {
protected:
    // Declared first because members are initialised in order and the two references below are
    // taken from its scene.
    engine::Runtime runtime;
    engine::Transform& a = runtime.scene().CreateObject("a").transform();
    engine::Transform& b = runtime.scene().CreateObject("b").transform();
    std::vector<std::string> journal;

    // The frame number is read when the callback runs, not when it is made, so an entry such as
    // "call@30" records when the call happened.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { journal.push_back(what + "@" + std::to_string(runtime.time().frameCount())); };
    }
    // Replaces the tween's ease with Linear and sets its start and completion callbacks.
    TweenHandle Noted(TweenHandle tween, const std::string& name) {
        return tween.SetEase(Ease::Linear).OnStart(Note(name + " starts")).OnComplete(Note(name + " ends"));
    }
    float value = 0.0f;
    TweenHandle ValueTo(float end, float seconds) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .SetEase(Ease::Linear);
    }
};

TEST_F(SequenceHandle, StarsLandOneAfterAnother) {
    // Each star starts large and see-through; each step scales one to 1 and makes it opaque as it starts.
    std::vector<engine::Image*> stars;
    auto sequence = Tweens::Sequence();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& star = runtime.scene().CreateObject("star");
        engine::Image& image = star.AddComponent<engine::Image>();
        star.transform().SetLocalScale(glm::vec3(10.0f));
        image.SetColor({0, 0, 0, 0});
        stars.push_back(&image);
        sequence.Append(Tweens::Scale(star.transform(), 1.0f, 0.2f).OnStart([&image] {
            image.SetColor({1, 1, 1, 1});
        }));
    }
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.6f);
    // The second star is already opaque but still at scale 10: its start callback has run while
    // its progress is zero.
    runtime.StepFrames(12); // 0.2 s: the first star has landed, the second just begins
    EXPECT_FLOAT_EQ(stars[0]->transform().localScale().x, 1.0f);
    EXPECT_EQ(stars[1]->color(), glm::vec4(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(stars[1]->transform().localScale().x, 10.0f);
    EXPECT_EQ(stars[2]->color(), glm::vec4(0, 0, 0, 0));
    runtime.StepFrames(24);
    for (engine::Image* star : stars) {
        EXPECT_FLOAT_EQ(star->transform().localScale().x, 1.0f);
    }
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceHandle, AppendJoinInsertIntervalsAndCallbacksPlaceEntriesOnTheTimeline) {
    auto sequence = Tweens::Sequence();
    sequence
        .Append(Noted(Tweens::Move(a, {1, 0, 0}, 0.5f), "A"))    // 0 .. 0.5
        .Join(Noted(Tweens::Move(b, {1, 0, 0}, 0.25f), "B"))     // 0 .. 0.25
        .AppendInterval(0.25f)                                   // up to 0.75
        .AppendCallback(Note("appended call"))                   // at 0.75
        .Insert(0.25f, Noted(Tweens::Scale(a, 2.0f, 0.5f), "C")) // 0.25 .. 0.75
        .InsertCallback(1.0f, Note("inserted call"));            // at 1.0
    sequence.OnComplete(Note("sequence ends"));
    // The callback inserted at 1.0 stretches the timeline past the last tween, which ends at 0.75.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    runtime.StepFrames(70);
    // Order within a frame counts too. On frame 15 B ends before C starts, and on frame 45 C ends
    // before the appended call although the call was added first. Entries at time 0 are noted on
    // frame 1, the first step.
    EXPECT_EQ(journal, (std::vector<std::string>{"A starts@1", "B starts@1", "B ends@15", "C starts@15",
                                                 "A ends@30", "C ends@45", "appended call@45",
                                                 "inserted call@60", "sequence ends@60"}));
    EXPECT_FLOAT_EQ(a.localScale().x, 2.0f);
}

TEST_F(SequenceHandle, EachStepStartsFromWhereTheOneBeforeLeftTheTarget) {
    // A shake: to +10, to -10, back to 0, 0.1 s each; then a relative nudge of +30 on top.
    auto sequence = Tweens::Sequence();
    sequence.Append(Tweens::LocalRotate(a, {0, 0, 10}, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalRotate(a, {0, 0, -10}, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalRotate(a, {0, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalRotate(a, {0, 0, 30}, 0.1f).SetEase(Ease::Linear).SetRelative());
    runtime.StepFrames(6);
    EXPECT_NEAR(a.localEulerAngles().z, 10.0f, 1e-3f);
    runtime.StepFrames(3);
    EXPECT_NEAR(a.localEulerAngles().z, 0.0f, 1e-3f) << "half way from +10 to -10";
    runtime.StepFrames(3);
    // Euler angles are read back in the 0 to 360 range, so -10 appears as 350.
    EXPECT_NEAR(a.localEulerAngles().z, 350.0f, 1e-3f);
    // Twelve frames cover the return to 0 and the relative step, which adds its 30 to that 0.
    runtime.StepFrames(12);
    EXPECT_NEAR(a.localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(SequenceHandle, RestartLoopsReplayTheTimelineFromItsStart) {
    auto sequence = Tweens::Sequence();
    sequence.Append(ValueTo(1.0f, 0.5f)).AppendCallback(Note("call"));
    sequence.SetLoops(2, LoopType::Restart).OnStepComplete(Note("step")).OnComplete(Note("done"));
    // Frame 30 is the loop boundary, where the value is already back at 0; frame 60 ends the last
    // loop, so the value stays at 1.
    const std::vector<std::pair<int, float>> samples{{15, 0.5f}, {30, 0.0f}, {45, 0.5f}, {60, 1.0f}};
    for (const auto& [at, expected] : samples) {
        // Samples are absolute frame numbers, so only the difference from the current frame is
        // stepped.
        runtime.StepFrames(at - static_cast<int>(runtime.time().frameCount()));
        EXPECT_NEAR(value, expected, 1e-4f) << "frame " << at;
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"call@30", "step@30", "call@60", "step@60", "done@60"}));
}

TEST_F(SequenceHandle, YoyoLoopsPlayTheTimelineBackAndCallBackOnTheWay) {
    auto sequence = Tweens::Sequence();
    sequence.Append(ValueTo(1.0f, 0.5f)).InsertCallback(0.25f, Note("call")).AppendInterval(0.25f);
    sequence.SetLoops(2, LoopType::Yoyo).OnComplete(Note("done"));
    // One pass lasts 0.75 s, or 45 frames. The way back begins with the interval, so the value
    // holds at 1 until frame 60 and then falls to 0 by frame 90. The callback at frame 15 is met
    // again at 90 - 15 = 75.
    const std::vector<std::pair<int, float>> samples{
        {15, 0.5f}, {45, 1.0f}, {60, 1.0f}, {75, 0.5f}, {90, 0.0f}};
    for (const auto& [at, expected] : samples) {
        runtime.StepFrames(at - static_cast<int>(runtime.time().frameCount()));
        EXPECT_NEAR(value, expected, 1e-4f) << "frame " << at;
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"call@15", "call@75", "done@90"}));
}

TEST_F(SequenceHandle, KillingATargetMidSequenceLeavesTheRestPlaying) {
    auto sequence = Tweens::Sequence();
    sequence.Append(Tweens::Move(a, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnKill(Note("a move killed")))
        .Join(Tweens::Move(b, {0, 0, 10}, 1.0f).SetEase(Ease::Linear))
        .Insert(0.5f, Tweens::Scale(a, 2.0f, 0.5f).OnKill(Note("a scale killed")));
    sequence.OnComplete(Note("sequence ends"));
    runtime.StepFrames(15);
    // Kill counts both tweens of the target: the move under way and the scale that has not begun.
    // The move stops half way, at 15 of its 30 frames, which leaves x at 5.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_TRUE(sequence.IsActive());
    runtime.StepFrames(50);
    EXPECT_NEAR(a.position().x, 5.0f, 1e-4f) << "a stays where it was";
    EXPECT_FLOAT_EQ(a.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(b.position().z, 10.0f);
    // The sequence keeps its full length and ends on frame 60 with the move of b.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a move killed@15", "a scale killed@15", "sequence ends@60"}));
}

TEST_F(SequenceHandle, KillingWithCompleteFinishesEveryStep) {
    auto sequence = Tweens::Sequence();
    sequence.Append(Tweens::Move(a, {10, 0, 0}, 0.5f))
        .AppendCallback(Note("call"))
        .Append(Tweens::Move(a, {10, 0, 10}, 0.5f));
    sequence.SetLoops(-1).OnComplete(Note("done")).OnKill(Note("killed"));
    runtime.StepFrames(10);
    // Completing runs through what is left of the timeline at once: the first move, the callback,
    // then the second move. Despite the loop count of -1 the callback is noted once, and
    // completion is reported before the kill.
    sequence.Kill(true);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(a.position().z, 10.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"call@10", "done@10", "killed@10"}));
}

TEST_F(SequenceHandle, ASequenceIgnoringTheTimeScalePlaysWhileTheGameIsPaused) {
    runtime.time().SetTimeScale(0.0f);
    auto sequence = Tweens::Sequence();
    // The flag is set on the sequence, not on the tween inside it, and has to carry the tween
    // along while scaled time stands still.
    sequence.Append(Tweens::Move(a, {1, 0, 0}, 0.5f)).SetIgnoreTimeScale();
    runtime.StepFrames(30);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(a.position().x, 1.0f);
}

TEST_F(SequenceHandle, TakesOnlyTweensThatHaveNotStartedAndOnlyBeforeItStarts) {
    // Has to exist before the refused calls, since it is what collects their error messages.
    engine::LogCapture capture;
    TweenHandle running = Tweens::Move(a, {1, 0, 0}, 1.0f);
    auto sequence = Tweens::Sequence();
    sequence.Append(Tweens::Move(b, {1, 0, 0}, 0.5f));
    // One step starts both the lone tween and the sequence, which sets up the two refusals that
    // follow.
    runtime.Step();
    sequence.Append(ValueTo(5.0f, 0.5f));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "a sequence takes no more tweens once it has started"));
    Tweens::Sequence().Append(running);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "has started cannot join a sequence"));
    // The refused tween must leave the timeline as it was, at 0.5 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    runtime.StepFrames(60);
    EXPECT_FLOAT_EQ(value, 5.0f) << "refused tweens play on their own";
    EXPECT_FLOAT_EQ(a.position().x, 1.0f);
    EXPECT_FLOAT_EQ(b.position().x, 1.0f);
}

} // namespace
