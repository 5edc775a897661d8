#include "engine/audio/AudioMixer.h"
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

// One device block (1024 stereo frames at 44.1 kHz, 23 ms of sound) mixed from as many looping voices as
// the mixer takes, each resampled and the sum limited: the audio thread's work per block.
void BM_MixABlockOfEveryVoice(benchmark::State& state) {
    const engine::SynthNote note{engine::Waveform::Square, 440.0f, 0.0f, 0.0f, 0.5f, 0.5f, {}};
    const std::shared_ptr<const engine::AudioClip> clip =
        engine::SoundSynth::Render("loud", std::span(&note, 1));
    engine::AudioMixer mixer(engine::AudioClip::kDefaultSampleRate, 2);
    for (int i = 0; i < engine::AudioMixer::kMaxVoices; ++i) {
        mixer.Start(clip, 1.0f, 1.0f + 0.01f * i, true);
    }
    std::vector<float> block(1024 * 2);
    for (auto _ : state) {
        mixer.Render(block);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixABlockOfEveryVoice)->Unit(benchmark::kMicrosecond);

} // namespace
