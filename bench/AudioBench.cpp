#include "engine/audio/SoundSynth.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Synthesizing a 0.4 s sound of six notes (the size of the horn), as the sound bank does once per effect.
void BM_SynthesizeSixNotes(benchmark::State& state) {
    std::vector<engine::SynthNote> notes;
    for (int i = 0; i < 6; ++i) {
        notes.push_back({engine::Waveform::Square, 300.0f + 50.0f * i, 0.0f, 0.03f * i, 0.2f, 0.15f, {}});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::SoundSynth::Render("bench", notes)->samples().data());
    }
}
BENCHMARK(BM_SynthesizeSixNotes);

} // namespace
