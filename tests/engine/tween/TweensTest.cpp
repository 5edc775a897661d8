/*
 * Steps a runtime frame by frame and checks tweened values, handle states and callbacks at exact
 * frames. A step is 1/60 s, so a duration of 0.5 s means 30 frames, and the expected numbers
 * follow from that. Tweens made between steps count from the current frame. The fixture's journal
 * records each callback with its frame number, which lets one comparison check both order and
 * timing. The last test stands apart from the fixture because it has to end one runtime and begin
 * another while holding a handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Axis;
using engine::Ease;
using engine::LogLevel;
using engine::LoopType;
using engine::RotateMode;
using engine::TweenHandle;

namespace {

// A runtime stepped at 1/60 s, one object to animate and a journal of callbacks with their frames.
class Tweens : public ::testing::Test {
protected:
    // Declared first because the object and its transform below are references into this runtime's
    // scene, and members are initialised in the order of their declaration.
    engine::Runtime runtime;
    engine::GameObject& object = runtime.scene().CreateObject("mover");
    engine::Transform& transform = object.transform();
    std::vector<std::string> journal;

    // The frame number is read when the returned callback runs, not when Note is called, so an
    // entry such as "complete@30" names the frame of the callback itself.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { journal.push_back(what + "@" + std::to_string(runtime.time().frameCount())); };
    }
    // Signed, so that a test can write at - frame() to get the number of steps still missing to an
    // absolute frame.
    int frame() { return static_cast<int>(runtime.time().frameCount()); }
};

// Makes its tween from inside the update of a chosen frame, where the other tests make theirs
// between two steps. The handle stays empty until that frame comes.
class StartsAMoveInUpdate : public engine::Component {
public:
    int atFrame = 0;
    TweenHandle move;

protected:
    void Update() override {
        // The test for equality lets the move start in one frame only. The first step already runs
        // as frame 1, so the default of 0 starts nothing while frames are stepped.
        if (engine::Runtime::Current().time().frameCount() == atFrame) {
            move = engine::Tweens::LocalMove(transform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
        }
    }
};

// The tween has to finish in frame 30 itself, neither a frame early through rounding nor a frame
// late.
TEST_F(Tweens, AMoveEndsInTheFrameItsDurationIsReached) {
    // Made before the first frame (game time 0), 0.5 s long: half way after 15 frames, done after 30.
    TweenHandle move = engine::Tweens::Move(transform, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    move.OnComplete(Note("complete"));
    runtime.StepFrames(15);
    EXPECT_NEAR(transform.position().x, 5.0f, 1e-4f);
    // Frame 29 is 29/30 of the way, about 9.67, so the tween must still be active and short of its
    // end.
    runtime.StepFrames(14);
    EXPECT_TRUE(move.IsActive());
    EXPECT_LT(transform.position().x, 10.0f);
    runtime.Step();
    // The last frame has to land on the end value, and the handle goes inactive in that same
    // frame.
    EXPECT_FLOAT_EQ(transform.position().x, 10.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"complete@30"}));
}

// A tween made in frame 10 counts its time from that frame's game time, so its first movement
// shows in frame 11 and its 30 frames end at frame 40.
TEST_F(Tweens, AMoveMadeDuringAFrameFirstMovesInTheNextFrame) {
    engine::GameObject& starter = runtime.scene().CreateObject("starter");
    auto& component = starter.AddComponent<StartsAMoveInUpdate>();
    component.atFrame = 10;
    runtime.StepFrames(10);
    EXPECT_TRUE(component.move.IsActive());
    EXPECT_FLOAT_EQ(starter.transform().localPosition().x, 0.0f);
    // Up to frame 39, which is 29 of the tween's 30 frames.
    runtime.StepFrames(29);
    EXPECT_TRUE(component.move.IsActive());
    runtime.Step();
    EXPECT_FALSE(component.move.IsActive()) << "made at 10/60 s, 0.5 s long: done at frame 40";
    EXPECT_FLOAT_EQ(starter.transform().localPosition().x, 10.0f);
}

// Half way through, easing out quadratically gives 1 - (1 - 0.5)² = 0.75, where a linear tween
// would give 0.5.
TEST_F(Tweens, WithoutANamedEaseATweenEasesOutQuadratically) {
    float value = 0.0f;
    engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    runtime.StepFrames(30);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

// Both tweens are made while the scale is 1. Had the second taken its start value then, it would
// run from 1 to 1 and never show 1.125.
TEST_F(Tweens, TheStartValueIsTakenWhenTheDelayIsOver) {
    engine::Tweens::Scale(transform, 1.25f, 1.0f).SetEase(Ease::Linear);
    engine::Tweens::Scale(transform, 1.0f, 0.5f)
        .SetDelay(1.0f)
        .SetEase(Ease::Linear)
        .OnStart(Note("second starts"));
    // Frame 60 holds both the first tween's last write and the second one's start. The second must
    // read after that write: a start taken from frame 59 would be about 1.2458 and miss the value
    // checked below.
    runtime.StepFrames(60);
    EXPECT_FLOAT_EQ(transform.localScale().x, 1.25f);
    // 15 of the second tween's 30 frames: half way from 1.25 to 1.0 is 1.125.
    runtime.StepFrames(15);
    EXPECT_NEAR(transform.localScale().x, 1.125f, 1e-4f)
        << "the second tween starts from where the first ended";
    runtime.StepFrames(15);
    EXPECT_FLOAT_EQ(transform.localScale().x, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"second starts@60"}));
}

// The relative move treats -5 as an offset and ends at 5 - 5 = 0, while as an absolute end it
// would stop at -5. The other tween starts from 10 although its getter returns 0.
TEST_F(Tweens, RelativeEndsAreOffsetsAndFromSetsTheStart) {
    transform.SetLocalPosition({0, 5, 0});
    engine::Tweens::LocalMoveAxis(transform, Axis::Y, -5.0f, 0.5f).SetRelative();
    float value = 0.0f;
    engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.5f)
        .From(10.0f)
        .SetEase(Ease::Linear);
    runtime.Step();
    // One frame of 30 covers 1/30 of the distance from 10 to 2, which gives about 9.733.
    EXPECT_NEAR(value, 10.0f - 8.0f / 30.0f, 1e-4f);
    runtime.StepFrames(29);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

// A loop boundary belongs to the loop that begins there: frame 30 reads 0, not 1. Frame 90 has no
// loop after it and so keeps the end value.
TEST_F(Tweens, RestartLoopsJumpBackToTheStart) {
    float value = 0.0f;
    TweenHandle tween = engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                            .SetEase(Ease::Linear)
                            .SetLoops(3, LoopType::Restart)
                            .OnStepComplete(Note("step"))
                            .OnComplete(Note("complete"));
    const std::vector<std::pair<int, float>> samples{
        {15, 0.5f}, {30, 0.0f}, {45, 0.5f}, {75, 0.5f}, {90, 1.0f}};
    for (const auto& [at, expected] : samples) {
        // The samples are absolute frames, so only the difference to the current frame is stepped.
        runtime.StepFrames(at - frame());
        EXPECT_NEAR(value, expected, 1e-4f) << "frame " << at;
    }
    EXPECT_FALSE(tween.IsActive());
    // The last loop also reports its step, and does so before the completion.
    EXPECT_EQ(journal, (std::vector<std::string>{"step@30", "step@60", "step@90", "complete@90"}));
}

// Frame 45 is half way back. Playing the same curve in reverse gives 0.5² = 0.25 there, whereas
// easing in afresh from 1 to 0 would give 0.75. With two loops the tween ends on its start value,
// 0.
TEST_F(Tweens, YoyoLoopsPlayEveryOtherLoopBackwards) {
    float value = 0.0f;
    engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"));
    const std::vector<std::pair<int, float>> samples{{15, 0.25f}, {30, 1.0f}, {45, 0.25f}, {60, 0.0f}};
    for (const auto& [at, expected] : samples) {
        runtime.StepFrames(at - frame());
        EXPECT_NEAR(value, expected, 1e-4f) << "frame " << at << ": the way back mirrors the ease";
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"step@30", "step@60", "complete@60"}));
}

TEST_F(Tweens, EndlessLoopsRunUntilKilledAndCompleteEndsTheLoopUnderWay) {
    // A loop of 1/3 s takes 20 frames, so 600 frames make 30 whole loops, after which a tween with
    // a loop count of -1 must still be active.
    TweenHandle pulse = engine::Tweens::Scale(transform, 1.1f, 1.0f / 3.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Yoyo)
                            .OnComplete(Note("complete"))
                            .OnKill(Note("kill"));
    runtime.StepFrames(600);
    EXPECT_TRUE(pulse.IsActive());
    runtime.StepFrames(30); // 10.5 s: half way through the 32nd loop, a backward one
    EXPECT_NEAR(transform.localScale().x, 1.05f, 1e-3f);
    // Complete works at once, with no further step: the value, the handle and both callbacks are
    // checked in frame 630. On an endless tween it settles on the end of the current loop, since
    // there is no last one.
    pulse.Complete();
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_FLOAT_EQ(transform.localScale().x, 1.0f) << "a backward loop ends on the start value";
    EXPECT_EQ(journal, (std::vector<std::string>{"complete@630", "kill@630"}));
}

// The delay and each of the two loops take 6 frames, so the tween starts at frame 6 and its loops
// end at frames 12 and 18. Within a frame the order is start, update, step, complete, kill.
TEST_F(Tweens, CallbacksRunInTheirOrder) {
    engine::Tweens::LocalMove(transform, {1, 0, 0}, 0.1f)
        .SetDelay(0.1f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Two frames more than the tween needs, so that an update coming after the kill would show in
    // the journal.
    runtime.StepFrames(20);
    std::vector<std::string> expected{"start@6"};
    // The starting frame already has an update, and so does the last one, which makes 13 updates
    // from frame 6 to frame 18.
    for (int f = 6; f <= 18; ++f) {
        expected.push_back("update@" + std::to_string(f));
        if (f == 12) {
            expected.push_back("step@12");
        }
    }
    expected.insert(expected.end(), {"step@18", "complete@18", "kill@18"});
    EXPECT_EQ(journal, expected);
}

// A plain Kill leaves the value where it is and runs only the kill callback. Kill(true) first sets
// the end value and runs the completion, then the kill callback, all without a further step.
TEST_F(Tweens, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    engine::GameObject& other = runtime.scene().CreateObject("other");
    TweenHandle stopped = engine::Tweens::Move(transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    TweenHandle finished = engine::Tweens::Move(other.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    stopped.OnComplete(Note("stopped complete")).OnKill(Note("stopped kill"));
    finished.OnComplete(Note("finished complete")).OnKill(Note("finished kill"));
    runtime.StepFrames(30);
    stopped.Kill();
    finished.Kill(true);
    // On to frame 60, when both tweens would have ended by themselves, to show that neither moves
    // or calls back again.
    runtime.StepFrames(30);
    EXPECT_NEAR(transform.position().x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(other.transform().position().x, 10.0f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"stopped kill@30", "finished complete@30", "finished kill@30"}));
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(finished.IsActive());
}

// Paused frames do not count towards the duration: 15 frames before the pause and 15 after it make
// up the 30, however long the pause lasts. A paused tween is still active, only not playing.
TEST_F(Tweens, APausedTweenHoldsUntilPlayed) {
    TweenHandle move = engine::Tweens::Move(transform, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    runtime.StepFrames(15);
    move.Pause();
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    runtime.StepFrames(60);
    EXPECT_NEAR(transform.position().x, 5.0f, 1e-4f);
    move.Play();
    runtime.StepFrames(15);
    EXPECT_FLOAT_EQ(transform.position().x, 10.0f);
}

// At a time scale of 0 game time stands still while frames and real time go on. The tween that
// ignores the scale and the call made with true as its last argument finish, and the other two
// wait.
TEST_F(Tweens, RealTimeTweensAndCallsPlayUnderATimeScaleOfZero) {
    engine::GameObject& other = runtime.scene().CreateObject("other");
    runtime.time().SetTimeScale(0.0f);
    TweenHandle gameTime = engine::Tweens::Move(transform, {10, 0, 0}, 0.5f);
    TweenHandle realTime = engine::Tweens::Move(other.transform(), {10, 0, 0}, 0.5f).SetIgnoreTimeScale();
    engine::Tweens::DelayedCall(0.25f, Note("real call"), true);
    engine::Tweens::DelayedCall(0.25f, Note("game call"));
    // Two seconds of real time, well past both durations, so whatever has not ended by now is held
    // by the time scale.
    runtime.StepFrames(120);
    EXPECT_FLOAT_EQ(transform.position().x, 0.0f);
    EXPECT_TRUE(gameTime.IsActive());
    EXPECT_FLOAT_EQ(other.transform().position().x, 10.0f);
    EXPECT_FALSE(realTime.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"real call@15"}));
}

// Even a delay of 0 waits for the next step, so a caller can still kill or set up the call through
// its handle before it runs.
TEST_F(Tweens, ADelayedCallRunsOnceInTheFrameItsTimeIsReachedAndNeverAtOnce) {
    engine::Tweens::DelayedCall(0.25f, Note("later"));
    TweenHandle cancelled = engine::Tweens::DelayedCall(0.1f, Note("cancelled"));
    engine::Tweens::DelayedCall(0.0f, Note("no delay"));
    EXPECT_TRUE(journal.empty());
    cancelled.Kill();
    runtime.StepFrames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"no delay@1", "later@15"}));
}

// Transform tweens carry their transform as target without being told. A delayed call gets one
// through SetTarget, and the address of a plain int will do, as it serves only to tell owners
// apart.
TEST_F(Tweens, KillByTargetTakesOnlyThatTargetsTweens) {
    engine::GameObject& other = runtime.scene().CreateObject("other");
    engine::Tweens::Move(transform, {10, 0, 0}, 1.0f);
    engine::Tweens::Scale(transform, 2.0f, 1.0f);
    TweenHandle kept = engine::Tweens::Move(other.transform(), {10, 0, 0}, 1.0f);
    int owner = 0;
    engine::Tweens::DelayedCall(0.5f, Note("owned call")).SetTarget(&owner);
    runtime.StepFrames(10);
    EXPECT_TRUE(engine::Tweens::IsTweening(&transform));
    EXPECT_EQ(engine::Tweens::Kill(&transform), 2);
    EXPECT_EQ(engine::Tweens::Kill(&owner), 1);
    EXPECT_FALSE(engine::Tweens::IsTweening(&transform));
    // A null target matches nothing, although the tween kept is still active here.
    EXPECT_EQ(engine::Tweens::Kill(nullptr), 0);
    // This reaches frame 70, past the kept tween's end at 60 and past the owned call's time at 30,
    // so a call that had survived its kill would be in the journal.
    runtime.StepFrames(60);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FLOAT_EQ(other.transform().position().x, 10.0f);
    EXPECT_LT(transform.position().x, 10.0f);
    EXPECT_TRUE(journal.empty());
}

// Destroying the target is unlike Kill: the tween ends without its completion or kill callback.
// This holds both for a whole object and for a single component.
TEST_F(Tweens, ATweenWhoseObjectIsDestroyedEndsQuietly) {
    TweenHandle move =
        engine::Tweens::Move(transform, {10, 0, 0}, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    engine::GameObject& bar = runtime.scene().CreateObject("bar");
    engine::Image& image = bar.AddComponent<engine::Image>();
    TweenHandle fill = engine::Tweens::Fill(image, 0.0f, 1.0f).OnKill(Note("fill kill"));
    runtime.StepFrames(10);
    runtime.scene().Destroy(object);
    runtime.scene().Destroy(image); // the component alone; its object stays
    runtime.StepFrames(60);
    // Only the handles, the journal and the manager are read from here on, because the object, its
    // transform and the image have been destroyed.
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine::Tweens::Manager().ActiveTweenCount(), 0);
}

// As an orientation -360 equals 0, so the shortest way would be no turn at all. FullTurns makes it
// a real turn at 120 degrees a second.
TEST_F(Tweens, LocalRotationToMinus360MakesFullTurnsAndOtherwiseTakesTheShortWay) {
    engine::GameObject& needle = runtime.scene().CreateObject("needle");
    engine::Tweens::LocalRotate(transform, {0, 0, -360}, 3.0f, RotateMode::FullTurns)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    needle.transform().SetLocalEulerAngles({0, 0, -3.5f});
    engine::Tweens::LocalRotate(needle.transform(), {0, 0, 3.5f}, 1.0f).SetEase(Ease::Linear);
    runtime.StepFrames(45);
    // After 0.75 s the turn stands at -90 degrees, which reads back as 270. The needle has covered
    // three quarters of its 7 degrees: -3.5 + 5.25 = 1.75.
    EXPECT_NEAR(transform.localEulerAngles().z, 270.0f, 1e-2f);
    EXPECT_NEAR(needle.transform().localEulerAngles().z, 1.75f, 1e-2f) << "from -3.5 through 0, not round";
    runtime.StepFrames(45);
    EXPECT_NEAR(transform.localEulerAngles().z, 180.0f, 1e-2f);
    runtime.StepFrames(135); // 3.75 s: a quarter into the second turn
    EXPECT_NEAR(transform.localEulerAngles().z, 270.0f, 1e-2f) << "the second turn starts again from 0";
}

// Two hops in 60 frames take 30 frames each, so the peaks fall on frames 15 and 45 and the
// landings on frames 30 and 60. The ease drives the way along x, which is a quarter done at the
// first peak.
TEST_F(Tweens, AJumpRisesByItsPowerHalfWayThroughEachHop) {
    engine::Tweens::Jump(transform, {10, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    runtime.StepFrames(15);
    EXPECT_NEAR(transform.position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(transform.position().y, 2.0f, 1e-3f);
    runtime.StepFrames(15);
    EXPECT_NEAR(transform.position().y, 0.0f, 1e-3f);
    runtime.StepFrames(30);
    EXPECT_FLOAT_EQ(transform.position().x, 10.0f);
    EXPECT_FLOAT_EQ(transform.position().y, 0.0f);
}

TEST_F(Tweens, APathPassesItsWaypointsInOrderFacingAhead) {
    const std::vector<glm::vec3> points{{0, 0, 5}, {5, 0, 5}, {5, 0, 10}};
    std::vector<std::pair<int, glm::vec3>> reached;
    engine::PathOptions options;
    options.faceAlongPath = true;
    // The path begins at the object's own position, the origin, which is not reported as a
    // waypoint: index 0 is the first given point.
    engine::Tweens::Path(transform, points, 1.0f, options)
        .SetEase(Ease::Linear)
        .OnWaypoint([&](int index) { reached.emplace_back(index, transform.position()); })
        .OnComplete(Note("complete"));
    runtime.Step();
    EXPECT_NEAR(glm::dot(transform.forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-2f)
        << "heading for the first point";
    runtime.StepFrames(59);
    // An assertion rather than an expectation, since the loop below indexes reached by the number
    // of points.
    ASSERT_EQ(reached.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(reached[i].first, static_cast<int>(i));
        // A waypoint is reported in the frame that passes it, so the position may already lie a
        // little further on. The straight legs add up to 15 units in 60 frames, or 0.25 a frame,
        // which the limit of 0.35 allows for.
        EXPECT_LT(glm::distance(reached[i].second, points[i]), 0.35f) << "waypoint " << i;
    }
    EXPECT_LT(glm::distance(transform.position(), points.back()), 1e-4f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete@60"}));
}

// An empty path still takes its full time, so code waiting for its completion gets it at frame 30
// and not at once.
TEST_F(Tweens, APathWithoutPointsWaitsOutItsDurationInPlace) {
    transform.SetPosition({1, 0, 1});
    engine::Tweens::Path(transform, {}, 0.5f).OnComplete(Note("complete"));
    runtime.StepFrames(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete@30"}));
    EXPECT_FLOAT_EQ(transform.position().x, 1.0f);
}

TEST_F(Tweens, UiMaterialAndValueTargetsReachTheirEnds) {
    engine::GameObject& widget = runtime.scene().CreateObject("widget");
    auto& image = widget.AddComponent<engine::Image>();
    // A second image on the same object, so that the tint here and the fade of the first image do
    // not write to the same colour.
    auto& tinted = widget.AddComponent<engine::Image>();
    auto& group = widget.AddComponent<engine::CanvasGroup>();
    auto& rect = widget.AddComponent<engine::RectTransform>();
    auto& banner = runtime.scene().CreateObject("banner").AddComponent<engine::RectTransform>();
    engine::Material cover("mud");
    glm::vec4 caption{1, 1, 1, 1};
    image.SetFillAmount(0.0f);
    group.SetAlpha(0.0f);
    banner.SetAnchoredPosition({30, 100});
    const std::vector<TweenHandle> tweens{
        engine::Tweens::Fill(image, 1.0f, 0.5f),
        engine::Tweens::Fade(image, 0.0f, 0.5f),
        engine::Tweens::Color(tinted, {1, 0, 0, 1}, 0.5f),
        engine::Tweens::Fade(group, 1.0f, 0.5f),
        engine::Tweens::Float(cover, "_dissolvestrenght", 1.0f, 0.5f),
        engine::Tweens::Color(cover, "_BaseColor", {0, 0, 1, 1}, 0.5f),
        engine::Tweens::AnchorMove(rect, {100, -50}, 0.5f),
        engine::Tweens::AnchorMoveAxis(banner, Axis::Y, -225.0f, 0.5f),
        engine::Tweens::ToAlpha([&] { return caption; }, [&](const glm::vec4& c) { caption = c; }, 0.0f,
                                0.5f),
    };
    // The loop works on copies of the handles. A copy refers to the same tween, as the values half
    // way show: with the default ease they would be three quarters done, not half.
    for (TweenHandle tween : tweens) {
        tween.SetEase(Ease::Linear);
    }
    runtime.StepFrames(15);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(image.color().w, 0.5f, 1e-4f);
    EXPECT_NEAR(tinted.color().y, 0.5f, 1e-4f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(cover.GetFloat("_dissolvestrenght"), 0.5f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition().x, 50.0f, 1e-3f);
    // Half way from 100 to -225 is 100 - 162.5 = -62.5.
    EXPECT_NEAR(banner.anchoredPosition().y, -62.5f, 1e-3f);
    EXPECT_NEAR(caption.w, 0.5f, 1e-4f);
    runtime.StepFrames(15);
    // Compared exactly, without a tolerance: a finished tween must have written the very end value
    // it was given.
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(image.color(), glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(tinted.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(cover.GetFloat("_dissolvestrenght"), 1.0f);
    EXPECT_EQ(cover.GetColor("_BaseColor"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100, -50));
    EXPECT_EQ(banner.anchoredPosition(), glm::vec2(30, -225)) << "the other axis is left alone";
    EXPECT_EQ(caption, glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(engine::Tweens::Kill(&cover), 0) << "all done";
}

// With the parent at x = 5 and scaled by 2, the world point (0, 0, 10) is (-2.5, 0, 5) in local
// terms. Writing the target as a local position would end elsewhere.
TEST_F(Tweens, AWorldMoveUnderAParentEndsAtTheWorldPoint) {
    engine::GameObject& parent = runtime.scene().CreateObject("parent");
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    transform.SetParent(&parent.transform(), false);
    engine::Tweens::Move(transform, {0, 0, 10}, 0.5f);
    runtime.StepFrames(30);
    EXPECT_LT(glm::distance(transform.position(), glm::vec3(0, 0, 10)), 1e-4f);
}

TEST_F(Tweens, ARoutineCanWaitForATweenToEnd) {
    struct Host : engine::Component {};
    Host& host = object.AddComponent<Host>();
    TweenHandle move = engine::Tweens::LocalMoveAxis(transform, Axis::Y, -225.0f, 0.5f);
    // The lambda is kept in a variable because a coroutine reaches its captures through the lambda
    // object. A temporary would be gone by the time the routine resumes.
    auto routine = [&]() -> engine::Routine {
        co_await move.WaitForCompletion();
        Note("moved")();
    };
    host.StartRoutine(routine());
    // The tween ends in frame 30, after that frame's routines have run, so the routine goes on in
    // frame 31.
    runtime.StepFrames(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"moved@31"})) << "routines run before tweens in a frame";
}

TEST_F(Tweens, PastTheCapacityThePoolsGrowWithAWarning) {
    engine::LogCapture capture;
    engine::TweenManager& manager = engine::Tweens::Manager();
    // One more than the pool holds, taken from the manager itself so that the test does not depend
    // on the default capacities.
    const int tweens = manager.TweenCapacity() + 1;
    const int sequences = manager.SequenceCapacity() + 1;
    for (int i = 0; i < tweens; ++i) {
        engine::Tweens::DelayedCall(0.1f, [] {});
    }
    for (int i = 0; i < sequences; ++i) {
        // A sequence with nothing but an interval takes a place among the sequences and none among
        // the tweens, as the counts below confirm.
        engine::Tweens::Sequence().AppendInterval(0.1f);
    }
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "tweens at once; capacity raised to"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "sequences at once; capacity raised to"));
    EXPECT_EQ(manager.ActiveTweenCount(), tweens);
    EXPECT_EQ(manager.ActiveSequenceCount(), sequences);
    runtime.StepFrames(6);
    EXPECT_EQ(manager.ActiveTweenCount(), 0);
    EXPECT_EQ(manager.ActiveSequenceCount(), 0);

    // Forgets the two warnings from above, so that the count at the end covers only what follows
    // the new capacity.
    capture.Clear();
    engine::Tweens::SetCapacity(1500, 150);
    EXPECT_EQ(manager.TweenCapacity(), 1500);
    EXPECT_EQ(manager.SequenceCapacity(), 150);
    // Fills the pool to exactly its capacity: the warning belongs to the first tween beyond it,
    // not to the last one that fits.
    for (int i = 0; i < 1500; ++i) {
        engine::Tweens::DelayedCall(0.1f, [] {});
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

// A handle may outlive its runtime. It then reads as inactive, and both Kill and the chained
// setters can still be called on it without effect.
TEST(TweenHandle, StaysSafeAfterItsRuntimeEnds) {
    TweenHandle old;
    {
        engine::Runtime runtime;
        engine::GameObject& object = runtime.scene().CreateObject("mover");
        old = engine::Tweens::Move(object.transform(), {1, 0, 0}, 1.0f);
        runtime.StepFrames(5);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.SetDelay(1.0f).OnComplete([] {});

    engine::Runtime runtime;
    EXPECT_EQ(engine::Tweens::Manager().ActiveTweenCount(), 0) << "a new runtime starts with no tweens";
    engine::GameObject& object = runtime.scene().CreateObject("mover");
    // The first tween of the new runtime, as the old handle's was of its own. The old handle must
    // not take this one for its tween.
    TweenHandle fresh = engine::Tweens::Move(object.transform(), {1, 0, 0}, 1.0f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive()) << "the old handle does not reach the new tween in the same slot";
    EXPECT_FALSE(TweenHandle().IsActive());
}

} // namespace
