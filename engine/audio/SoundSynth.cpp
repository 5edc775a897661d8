/*
 * Turns notes into clip samples. Render works out the length at once and stores a function that
 * later runs MixNote for each note, adding them into one buffer. MixNote steps through a note's
 * samples, multiplying the oscillator's wave by the envelope's level. Nothing random goes in, so
 * the same notes give the same sound.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {

namespace {

// phase in cycles (0..1)
float Oscillate(Waveform wave, float phase, uint32_t& noise) {
    switch (wave) {
    case Waveform::Sine:
        return std::sin(2.0f * std::numbers::pi_v<float> * phase);
    case Waveform::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle:
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back to -1.
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Saw:
        return 2.0f * phase - 1.0f;
    case Waveform::Noise:
        noise = noise * 1664525u + 1013904223u; // a fixed generator keeps the sound reproducible
        // The top 24 bits divided by 2^23 span 0 to just under 2, so the result lies from -1 to
        // just under 1.
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

void MixNote(const SynthNote& note, int sampleRate, std::vector<float>& out) {
    const auto first = static_cast<size_t>(std::max(0.0f, note.start) * sampleRate);
    const float life = note.duration + note.envelope.release;
    const auto count = static_cast<size_t>(life * sampleRate);
    const float endFrequency = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
    float phase = 0.0f;
    // Each note starts from the same seed, so its noise doesn't depend on the notes mixed before
    // it.
    uint32_t noise = 0x9e3779b9u;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // A note without duration has no time to glide and sounds at its end frequency throughout
        // its release.
        const float glide = note.duration > 0.0f ? std::min(t / note.duration, 1.0f) : 1.0f;
        const float frequency = note.frequency + (endFrequency - note.frequency) * glide;
        const float level = SoundSynth::EnvelopeLevel(note.envelope, note.duration, t);
        out[first + i] += note.volume * level * Oscillate(note.wave, phase, noise);
        // Adding up the phase step by step lets the frequency glide without a jump in the wave;
        // the floor keeps it in the 0..1 that Oscillate expects.
        phase += frequency / static_cast<float>(sampleRate);
        phase -= std::floor(phase);
    }
}

} // namespace

float SoundSynth::EnvelopeLevel(const Envelope& envelope, float duration, float seconds) {
    auto held = [&](float t) {
        // With an attack or decay of 0 its branch is never taken, so nothing is divided by 0.
        if (t < envelope.attack) {
            return t / envelope.attack;
        }
        if (t < envelope.attack + envelope.decay) {
            return 1.0f - (1.0f - envelope.sustain) * (t - envelope.attack) / envelope.decay;
        }
        return envelope.sustain;
    };
    if (seconds < 0.0f) {
        return 0.0f;
    }
    if (seconds <= duration) {
        return held(seconds);
    }
    if (envelope.release <= 0.0f || seconds >= duration + envelope.release) {
        return 0.0f;
    }
    // The release starts from the level reached at the end of the duration, even if that was still
    // in the attack. A level of 0.8 is down to 0.4 halfway through.
    return held(duration) * (1.0f - (seconds - duration) / envelope.release);
}

std::shared_ptr<AudioClip> SoundSynth::Render(std::string name, std::span<const SynthNote> notes,
                                              int sampleRate) {
    float end = 0.0f;
    for (const SynthNote& note : notes) {
        // The same life as in MixNote, so the last release fits in the buffer.
        end = std::max(end, std::max(0.0f, note.start) + note.duration + note.envelope.release);
    }
    const auto count = static_cast<size_t>(std::ceil(end * sampleRate));
    // The notes are copied because the span may be gone by the time the samples are made.
    auto mix = [score = std::vector<SynthNote>(notes.begin(), notes.end()), count, sampleRate] {
        std::vector<float> samples(count, 0.0f);
        for (const SynthNote& note : score) {
            MixNote(note, sampleRate, samples);
        }
        for (float& sample : samples) {
            // Notes that overlap can add up to more than full scale.
            sample = std::clamp(sample, -1.0f, 1.0f);
        }
        return samples;
    };
    return std::make_shared<AudioClip>(std::move(name), count, std::move(mix), sampleRate);
}

float SoundSynth::Semitone(float semitonesFromA4) {
    return 440.0f * std::exp2(semitonesFromA4 / 12.0f);
}

} // namespace engine
