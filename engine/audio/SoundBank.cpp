/*
 * Builds the game's effects as lists of synthesizer notes and keeps one shared clip of each.
 * Because every caller gets the same clip, its id stays the same and the backend's voice limit
 * counts plays from all sources together. The Make functions only describe the notes; the samples
 * are made when the clip is first asked for them.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace engine {

namespace {

// Major scale from C6, so each step sounds like the next rung up.
constexpr std::array<float, SoundBank::kRisingSteps> kStepSemitones{3, 5, 7, 8, 10, 12, 14, 15};

std::shared_ptr<const AudioClip> MakeRisingStep(int step) {
    // Steps count from 1 and the table from 0. Step 1 is 3 semitones above A4, about 523 Hz, and
    // step 8 is 15 above, an octave higher.
    const float frequency = SoundSynth::Semitone(kStepSemitones[step - 1]);
    const Envelope pluck{0.004f, 0.09f, 0.35f, 0.12f};
    const std::vector<SynthNote> notes{
        {Waveform::Sine, frequency, 0.0f, 0.0f, 0.1f, 0.45f, pluck},
        {Waveform::Triangle, frequency * 2.0f, 0.0f, 0.0f, 0.06f, 0.15f, pluck},
        {Waveform::Square, frequency, 0.0f, 0.0f, 0.03f, 0.05f, pluck},
    };
    return SoundSynth::Render("rising_step_" + std::to_string(step), notes);
}

std::shared_ptr<const AudioClip> MakeCoin() {
    const Envelope ring{0.002f, 0.08f, 0.5f, 0.18f};
    // The first note's 0.06 s and 0.01 s release end at 0.07 s, just as the second begins. The
    // sine lies 12 semitones above the second note, which is an octave.
    const std::vector<SynthNote> notes{
        {Waveform::Square, SoundSynth::Semitone(14), 0.0f, 0.0f, 0.06f, 0.18f, {0.002f, 0.02f, 0.8f, 0.01f}},
        {Waveform::Square, SoundSynth::Semitone(19), 0.0f, 0.07f, 0.16f, 0.18f, ring},
        {Waveform::Sine, SoundSynth::Semitone(31), 0.0f, 0.07f, 0.1f, 0.1f, ring},
    };
    return SoundSynth::Render("coin", notes);
}

std::shared_ptr<const AudioClip> MakeClick() {
    // With a sustain of 0 both notes die away within their decay. The sine falls from 1800 to 900
    // Hz over its 0.025 s.
    const std::vector<SynthNote> notes{
        {Waveform::Noise, 0.0f, 0.0f, 0.0f, 0.008f, 0.25f, {0.001f, 0.007f, 0.0f, 0.004f}},
        {Waveform::Sine, 1800.0f, 900.0f, 0.0f, 0.025f, 0.35f, {0.001f, 0.02f, 0.0f, 0.01f}},
    };
    return SoundSynth::Render("click", notes);
}

struct HornNote {
    float semitone; // from A4
    float start;    // seconds
    float length;   // seconds
};
// G4 then C5: a fourth up sounds like a happy "beep-beep".
constexpr std::array<HornNote, 2> kHornNotes{{{-2.0f, 0.0f, 0.12f}, {3.0f, 0.17f, 0.22f}}};

std::shared_ptr<const AudioClip> MakeHorn() {
    const Envelope blow{0.015f, 0.04f, 0.8f, 0.06f};
    // With the 0.06 s release the first beep ends at 0.18 s, 0.01 s after the second starts, so
    // they join without a gap.
    std::vector<SynthNote> notes;
    // Each note is a square with a saw a fifth above for the brassy edge and a sine below for body.
    for (const HornNote& horn : kHornNotes) {
        const float frequency = SoundSynth::Semitone(horn.semitone);
        notes.push_back({Waveform::Square, frequency, 0.0f, horn.start, horn.length, 0.22f, blow});
        notes.push_back({Waveform::Saw, frequency * 1.5f, 0.0f, horn.start, horn.length, 0.12f, blow});
        notes.push_back({Waveform::Sine, frequency * 0.5f, 0.0f, horn.start, horn.length, 0.2f, blow});
    }
    return SoundSynth::Render("horn", notes);
}

} // namespace

std::shared_ptr<const AudioClip> SoundBank::RisingStep(int step) {
    static std::array<std::shared_ptr<const AudioClip>, kRisingSteps> steps;
    // Clamped before it picks the slot and the name, so 0 gives step 1 and 12 gives step 8.
    const int index = std::clamp(step, 1, kRisingSteps);
    auto& clip = steps[index - 1];
    if (!clip) {
        clip = MakeRisingStep(index);
    }
    return clip;
}

std::shared_ptr<const AudioClip> SoundBank::Coin() {
    // The static is initialized once, on the first call, even if several threads arrive together.
    static const auto clip = MakeCoin();
    return clip;
}

std::shared_ptr<const AudioClip> SoundBank::Click() {
    static const auto clip = MakeClick();
    return clip;
}

std::shared_ptr<const AudioClip> SoundBank::Horn() {
    static const auto clip = MakeHorn();
    return clip;
}

} // namespace engine
