/*
 * Times one frame of the runtime while a large, steady load of tweens is running. Each benchmark
 * builds a runtime, sets the tween capacity, fills the scene with objects whose tweens loop
 * without end, and hands over to MeasureFrames, which warms up, steps one frame per iteration and
 * reports. The tween manager is reached through static calls on Tweens, not through the runtime
 * passed along. The three loads differ in shape: single tweens of mixed kinds, tweens chained in
 * sequences, and tweens along a path.
 */
#include "bench/support/Allocations.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kTweens = 1500; // the capacity the game asks for
// Keep kTweens a multiple of this: 1500 / 150 gives ten steps per sequence, and a remainder would
// be dropped by the integer division.
constexpr int kSequences = 150;

// Steps frames and reports the time per frame, the allocations per frame and the tweens running.
void MeasureFrames(benchmark::State& state, engine::Runtime& runtime) {
    runtime.StepFrames(3); // every tween has started and taken its start values
    // Created after the warm-up, so allocations made while building the scene and starting the
    // tweens stay out of the figures.
    bench::FrameAllocations allocations;
    for (auto _ : state) {
        allocations.Begin();
        runtime.Step();
        allocations.End();
    }
    allocations.Report(state);
    state.counters["tweens"] = engine::Tweens::Manager().ActiveTweenCount();
}

// 1,500 endless tweens of the kinds the game plays most, one per object, advanced one frame.
void BM_AdvanceRunningTweens(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Tweens::SetCapacity(kTweens, kSequences);
    // Sized once, because the lambdas below keep references to its elements and growing it would
    // leave them dangling. One tween in five uses a slot: i = 4 takes slot 0, i = 1499 takes slot
    // 299, the last.
    std::vector<float> values(kTweens / 5);
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject& object = runtime.scene().CreateObject("mover");
        engine::Transform& transform = object.transform();
        // Lengths run from 0.5 s to 1.999 s, so the tweens do not all turn round in the same
        // frame.
        const float seconds = 0.5f + 0.001f * static_cast<float>(i);
        engine::TweenHandle tween;
        switch (i % 5) {
        case 0:
            tween = engine::Tweens::LocalMove(transform, {1, 2, 3}, seconds);
            break;
        case 1:
            tween = engine::Tweens::Scale(transform, 1.25f, seconds);
            break;
        case 2:
            tween =
                engine::Tweens::LocalRotate(transform, {0, 0, -360}, seconds, engine::RotateMode::FullTurns);
            break;
        case 3:
            tween = engine::Tweens::Fade(object.AddComponent<engine::Image>(), 0.0f, seconds);
            break;
        default: {
            float& value = values[i / 5];
            tween = engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                                       seconds);
            break;
        }
        }
        // Endless loops keep the load constant however many iterations the benchmark runs; finite
        // tweens would end and make later frames cheaper.
        tween.SetEase(engine::Ease::InOutCubic).SetLoops(-1, engine::LoopType::Yoyo);
    }
    MeasureFrames(state, runtime);
}
BENCHMARK(BM_AdvanceRunningTweens)->Unit(benchmark::kMicrosecond);

// The same 1,500 tweens played inside 150 endless sequences of ten steps each.
void BM_AdvanceTweensInSequences(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Tweens::SetCapacity(kTweens, kSequences);
    for (int s = 0; s < kSequences; ++s) {
        engine::Transform& transform = runtime.scene().CreateObject("shaker").transform();
        engine::SequenceHandle sequence = engine::Tweens::Sequence();
        for (int step = 0; step < kTweens / kSequences; ++step) {
            // The sign alternates so that each step after the first has 7 degrees to turn; ten
            // steps of 0.075 s make a pass of 0.75 s.
            const float roll = step % 2 == 0 ? 3.5f : -3.5f;
            sequence.Append(engine::Tweens::LocalRotate(transform, {0, 0, roll}, 0.075f));
        }
        sequence.SetLoops(-1, engine::LoopType::Yoyo);
    }
    MeasureFrames(state, runtime);
}
BENCHMARK(BM_AdvanceTweensInSequences)->Unit(benchmark::kMicrosecond);

// 1,500 path tweens (Catmull-Rom, resolution 10, facing along the path) advanced one frame.
void BM_AdvanceRunningPathTweens(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Tweens::SetCapacity(kTweens, kSequences);
    engine::PathOptions options;
    options.faceAlongPath = true;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& transform = runtime.scene().CreateObject("walker").transform();
        engine::Tweens::Path(transform, {{0, 0, 2}, {2, 0, 2}, {2, 0, 4}, {4, 0, 4}, {4, 0, 6}}, 2.0f,
                             options)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    MeasureFrames(state, runtime);
}
BENCHMARK(BM_AdvanceRunningPathTweens)->Unit(benchmark::kMicrosecond);

} // namespace
