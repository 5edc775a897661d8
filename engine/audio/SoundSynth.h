#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <span>
#include <string>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Loudness over a note's life, in seconds and 0..1 levels: up in attack, down to sustain in decay,
// held until the note's duration is over, then down to silence in release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

// One note of a synthesized sound.
struct SynthNote {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;  // Hz at the start
    float endFrequency = 0.0f; // Hz at the end of the duration (glides there); 0 keeps the start frequency
    float start = 0.0f;        // seconds from the start of the sound
    float duration = 0.1f;     // seconds before the release begins
    float volume = 0.5f;       // peak level 0..1
    Envelope envelope;
};

// A small synthesizer: sine, square, triangle, saw and noise notes with envelopes and glides, mixed
// into one clip. The same notes always give the same samples.
class SoundSynth {
public:
    // Mixes the notes into a clip that lasts until the last release has ended, when its samples are first
    // asked for.
    static std::shared_ptr<AudioClip> Render(std::string name, std::span<const SynthNote> notes,
                                             int sampleRate = AudioClip::kDefaultSampleRate);
    // Frequency of the note that many semitones above (or below) A4 = 440 Hz.
    static float Semitone(float semitonesFromA4);
    // Level of the envelope at seconds into a note held for duration seconds.
    static float EnvelopeLevel(const Envelope& envelope, float duration, float seconds);
};

} // namespace engine
