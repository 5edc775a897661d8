/*
 * Turns short lists of synthesized notes into audio clips and wires them to the scene object that
 * plays them. Clip looks a sound up in a process-wide cache and, on a miss, has Make describe it
 * and SoundSynth render it. Build asks Clip for each sound in turn, so the whole set is rendered
 * the first time a scene is built and reused by later ones. The cache is filled without a lock, so
 * calls must not overlap between threads.
 */
#include "content/GameSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ButtonAnim.h"

#include <array>
#include <vector>

namespace {

using engine::Envelope;
using engine::SoundSynth;
using engine::SynthNote;
using engine::Waveform;

// Semitones from A4.
constexpr float kC5 = 3.0f;
constexpr float kE5 = 7.0f;
constexpr float kG5 = 10.0f;
constexpr float kC6 = 15.0f;

// Envelopes that several recipes share; a sound that needs another shape spells its own out in the
// note.
constexpr Envelope kPluck{0.003f, 0.06f, 0.3f, 0.08f};
constexpr Envelope kBlip{0.002f, 0.02f, 0.6f, 0.03f};
constexpr Envelope kThud{0.001f, 0.05f, 0.2f, 0.06f};
constexpr Envelope kHiss{0.03f, 0.05f, 0.6f, 0.08f};

struct Recipe {
    const char* name;
    std::vector<SynthNote> notes;
    // Set on the clip after rendering, since Render takes just the name and the notes.
    int voiceLimit;
};

// A rising then falling run of notes, each `step` seconds after the last.
std::vector<SynthNote> Run(Waveform wave, std::initializer_list<float> semitones, float step, float length,
                           float volume, const Envelope& envelope) {
    std::vector<SynthNote> notes;
    // Starts add up from 0 in the order given, whether the pitches rise or fall: four notes at a
    // step of 0.05 start at 0, 0.05, 0.1 and 0.15. A length above the step makes neighbours
    // overlap, one below it leaves a gap.
    float start = 0.0f;
    for (float semitone : semitones) {
        notes.push_back({wave, SoundSynth::Semitone(semitone), 0.0f, start, length, volume, envelope});
        start += step;
    }
    return notes;
}

Recipe Make(GameSound sound) {
    switch (sound) {
    case GameSound::PickUp: // a quick upward bloop
        return {"pick_up",
                {{Waveform::Sine, 330.0f, 660.0f, 0.0f, 0.07f, 0.4f, kBlip},
                 {Waveform::Triangle, 660.0f, 1320.0f, 0.0f, 0.05f, 0.12f, kBlip}},
                2};
    case GameSound::Drop: // a soft downward thud
        return {"drop",
                {{Waveform::Sine, 240.0f, 110.0f, 0.0f, 0.08f, 0.5f, kThud},
                 {Waveform::Noise, 0.0f, 0.0f, 0.0f, 0.02f, 0.08f, {0.001f, 0.015f, 0.0f, 0.01f}}},
                2};
    case GameSound::Refusal: // a low two-beat buzz, "nuh-uh"
        // The first beat ends at 0.07 and the second starts at 0.11, which leaves the gap between
        // them. The low sine lasts 0.23, the end of the second beat (0.11 + 0.12), and so ties the
        // two together.
        return {"refusal",
                {{Waveform::Square, 155.0f, 0.0f, 0.0f, 0.07f, 0.16f, kPluck},
                 {Waveform::Square, 116.0f, 0.0f, 0.11f, 0.12f, 0.16f, kPluck},
                 {Waveform::Sine, 78.0f, 0.0f, 0.0f, 0.23f, 0.25f, kThud}},
                1};
    case GameSound::DoorOpen: // the doors' air hiss
        return {"door_open",
                {{Waveform::Noise, 0.0f, 0.0f, 0.0f, 0.12f, 0.07f, kHiss},
                 {Waveform::Sine, 520.0f, 380.0f, 0.0f, 0.04f, 0.12f, kBlip}},
                2};
    case GameSound::Boarding: // a light pop for each passenger
        return {"boarding", {{Waveform::Sine, 780.0f, 1040.0f, 0.0f, 0.035f, 0.3f, kBlip}}, 3};
    case GameSound::DoorClose: // a short hiss shut with a clunk
        // The clunk starts at 0.07, just after the 0.06 of hiss has ended.
        return {"door_close",
                {{Waveform::Noise, 0.0f, 0.0f, 0.0f, 0.06f, 0.06f, kHiss},
                 {Waveform::Sine, 180.0f, 120.0f, 0.07f, 0.05f, 0.35f, kThud}},
                2};
    case GameSound::BusFull: // a bright up arpeggio
        return {"bus_full", Run(Waveform::Triangle, {kC5, kE5, kG5, kC6}, 0.05f, 0.05f, 0.3f, kPluck), 2};
    case GameSound::DriveOff: // an engine winding up
        // The square wave runs at half the saw's frequencies from start to end, so it stays an
        // octave below it.
        return {"drive_off",
                {{Waveform::Saw, 70.0f, 150.0f, 0.0f, 0.45f, 0.1f, {0.05f, 0.1f, 0.8f, 0.2f}},
                 {Waveform::Square, 35.0f, 75.0f, 0.0f, 0.45f, 0.08f, {0.05f, 0.1f, 0.8f, 0.2f}}},
                3};
    case GameSound::ClockTick: // a woodblock tick
        return {"clock_tick",
                {{Waveform::Sine, 1250.0f, 900.0f, 0.0f, 0.015f, 0.35f, {0.001f, 0.012f, 0.0f, 0.02f}},
                 {Waveform::Noise, 0.0f, 0.0f, 0.0f, 0.006f, 0.06f, {0.001f, 0.005f, 0.0f, 0.004f}}},
                1};
    case GameSound::LevelWon: { // a little fanfare, the last note held over a low one
        std::vector<SynthNote> notes = Run(Waveform::Square, {kC5, kE5, kG5}, 0.1f, 0.08f, 0.17f, kPluck);
        const Envelope held{0.005f, 0.08f, 0.6f, 0.25f};
        // The slot after the run: three notes at a step of 0.1 start at 0, 0.1 and 0.2, so the
        // held pair starts at 0.3. Change it along with the step or the number of notes.
        const float last = 0.3f;
        notes.push_back({Waveform::Square, SoundSynth::Semitone(kC6), 0.0f, last, 0.35f, 0.17f, held});
        notes.push_back({Waveform::Triangle, SoundSynth::Semitone(kC5), 0.0f, last, 0.35f, 0.3f, held});
        return {"level_won", std::move(notes), 1};
    }
    case GameSound::LevelFailed: { // three falling notes, the last one sagging
        std::vector<SynthNote> notes =
            Run(Waveform::Triangle, {-2.0f, -3.0f, -4.0f}, 0.22f, 0.16f, 0.35f, {0.01f, 0.05f, 0.7f, 0.06f});
        // The last note starts at -4 semitones and glides to -7. Its longer duration gives the
        // slide time to be heard: it starts at 0.44 and ends at 0.89.
        notes.back().endFrequency = SoundSynth::Semitone(-7.0f);
        notes.back().duration = 0.45f;
        return {"level_failed", std::move(notes), 1};
    }
    case GameSound::PassengerBooster: // a whoosh that rises
        return {"passenger_booster",
                {{Waveform::Noise, 0.0f, 0.0f, 0.0f, 0.25f, 0.08f, {0.1f, 0.1f, 0.5f, 0.1f}},
                 {Waveform::Sine, 400.0f, 1200.0f, 0.0f, 0.3f, 0.3f, {0.02f, 0.1f, 0.6f, 0.1f}}},
                1};
    case GameSound::FreezeTimeBooster: // an icy shimmer of high notes
        return {"freeze_time_booster",
                Run(Waveform::Sine, {31.0f, 38.0f, 43.0f, 38.0f, 43.0f}, 0.05f, 0.06f, 0.2f,
                    {0.002f, 0.05f, 0.4f, 0.2f}),
                1};
    case GameSound::Purchase: { // a till's ka-ching
        const Envelope ring{0.002f, 0.08f, 0.5f, 0.2f};
        return {"purchase",
                {{Waveform::Noise, 0.0f, 0.0f, 0.0f, 0.03f, 0.1f, {0.001f, 0.025f, 0.0f, 0.02f}},
                 {Waveform::Square, SoundSynth::Semitone(14.0f), 0.0f, 0.05f, 0.05f, 0.2f, kPluck},
                 {Waveform::Square, SoundSynth::Semitone(19.0f), 0.0f, 0.1f, 0.2f, 0.2f, ring}},
                1};
    }
    case GameSound::FeatureUnlocked: { // a sparkle climbing over a held chord
        std::vector<SynthNote> notes = Run(Waveform::Sine, {kG5, kC6, 19.0f, 22.0f, 27.0f}, 0.06f, 0.08f,
                                           0.22f, {0.002f, 0.05f, 0.5f, 0.2f});
        const Envelope swell{0.02f, 0.1f, 0.7f, 0.3f};
        // The chord's notes start together at 0 and last 0.5, past the end of the climb, whose
        // fifth note starts at 0.24 and lasts 0.08.
        for (float semitone : {kC5, kE5, kG5}) {
            notes.push_back(
                {Waveform::Triangle, SoundSynth::Semitone(semitone), 0.0f, 0.0f, 0.5f, 0.12f, swell});
        }
        return {"feature_unlocked", std::move(notes), 1};
    }
    }
    // A value that matches no case gets a recipe without notes.
    return {"silence", {}, 1};
}

} // namespace

namespace GameSounds {

std::shared_ptr<const engine::AudioClip> Clip(GameSound sound) {
    static std::array<std::shared_ptr<const engine::AudioClip>, kGameSoundCount> made;
    // A reference, so that the assignment below fills the cache slot itself. The enum value is the
    // index and is not checked, so it must be below kGameSoundCount.
    auto& clip = made[static_cast<size_t>(sound)];
    if (!clip) {
        Recipe recipe = Make(sound);
        auto rendered = SoundSynth::Render(recipe.name, recipe.notes);
        // The limit has to be set here, while the pointer is still to a non-const clip; the cache
        // and the callers hold it as const.
        rendered->SetVoiceLimit(recipe.voiceLimit);
        clip = std::move(rendered);
    }
    return clip;
}

std::shared_ptr<const engine::AudioClip> ButtonTap() {
    return engine::SoundBank::Click();
}

SoundEffects& Build(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("SoundEffects");
    SoundEffects& effects = object.AddComponent<SoundEffects>();
    effects.source = &object.AddComponent<engine::AudioSource>();
    for (size_t i = 0; i < kGameSoundCount; ++i) {
        effects.clips[i] = Clip(static_cast<GameSound>(i));
    }
    // A static member, so one assignment serves the buttons of every scene.
    engine::ButtonAnim::releaseSound = ButtonTap();
    return effects;
}

} // namespace GameSounds
