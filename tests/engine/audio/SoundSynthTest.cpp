/*
 * These tests render notes to sample buffers and check the result by measuring it rather than
 * against stored waveforms. CrossingRate turns a buffer into a pitch and Peak into its loudest
 * level, and the tests compare both with numbers worked out from the notes. The envelope and
 * semitone tests call the synth's functions directly, without rendering. The last two tests apply
 * the same measurements to the ready-made effects of the sound bank, and also check that repeated
 * calls give the same clip.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Upward zero crossings per second over the first seconds of the clip: the pitch of a clean tone.
float CrossingRate(const AudioClip& clip, float seconds) {
    // The count is capped at the clip's end, but the division below uses the full window, so the
    // window must fit inside the clip for the rate to be right.
    const auto count = std::min(clip.samples().size(), static_cast<size_t>(seconds * clip.sampleRate()));
    int crossings = 0;
    for (size_t i = 1; i < count; ++i) {
        // Only the step from below zero to zero or above counts, which gives one crossing per
        // cycle. Over a 0.5 s window one crossing is worth 2 Hz, so a tolerance of 4 Hz allows for
        // two lost at the edges.
        crossings += clip.samples()[i - 1] < 0.0f && clip.samples()[i] >= 0.0f;
    }
    return crossings / seconds;
}

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float sample : clip.samples()) {
        // The absolute value makes a negative swing count as much as a positive one.
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

TEST(SoundSynth, RendersNotesAtTheirPitchUntilTheLastReleaseEnds) {
    // The first note sounds from 0 to 0.5 s. The second starts at 0.6 s, is held for 0.2 s and
    // releases for 0.3 s, so the clip ends at 1.1 s. The end frequency of 0 means no glide: the
    // pitch stays at 440 Hz.
    const SynthNote notes[] = {
        {Waveform::Sine, 440.0f, 0.0f, 0.0f, 0.5f, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}},
        {Waveform::Square, 220.0f, 0.0f, 0.6f, 0.2f, 0.5f, {0.01f, 0.0f, 1.0f, 0.3f}},
    };
    const auto clip = SoundSynth::Render("two", notes, 8000);
    EXPECT_EQ(clip->name(), "two");
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_NEAR(clip->length(), 1.1f, 1e-3f);
    EXPECT_NEAR(CrossingRate(*clip, 0.5f), 440.0f, 4.0f);
    // The notes never overlap, so the peak is the 0.5 volume of one note and not the sum of both.
    EXPECT_NEAR(Peak(*clip), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(clip->samples()[static_cast<size_t>(0.55f * 8000)], 0.0f) << "silence between the notes";
}

TEST(SoundSynth, GlidesFromTheStartToTheEndFrequency) {
    const SynthNote glide{Waveform::Sine, 200.0f, 800.0f, 0.0f, 1.0f, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}};
    const auto clip = SoundSynth::Render("glide", std::span(&glide, 1));
    // The cycles are the area under the frequency: (200 + 800) / 2 = 500 in one second.
    // Multiplying the current frequency by the elapsed time would give 800 instead.
    EXPECT_NEAR(CrossingRate(*clip, 1.0f), 500.0f, 5.0f) << "a linear glide averages its ends";
}

TEST(SoundSynth, TheSameNotesGiveTheSameSamples) {
    // Even noise must repeat exactly from one render to the next, and the clip's name must not
    // influence it.
    const SynthNote noise{Waveform::Noise, 0.0f, 0.0f, 0.0f, 0.05f, 0.8f, {}};
    EXPECT_EQ(SoundSynth::Render("a", std::span(&noise, 1))->samples(),
              SoundSynth::Render("b", std::span(&noise, 1))->samples());
}

TEST(SoundSynth, MixesLoudNotesWithoutLeavingTheSampleRange) {
    std::vector<SynthNote> chord;
    // Four square waves at volume 0.9 can add up to 3.6 where their crests meet, far outside the
    // range of -1 to 1.
    for (float f : {300.0f, 400.0f, 500.0f, 600.0f}) {
        chord.push_back({Waveform::Square, f, 0.0f, 0.0f, 0.2f, 0.9f, {}});
    }
    EXPECT_LE(Peak(*SoundSynth::Render("loud", chord)), 1.0f);
}

struct EnvelopePoint {
    float seconds;
    float level;
};

TEST(SoundSynth, EnvelopeRisesDecaysHoldsAndReleases) {
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s. At 0.2 s the decay is half
    // done: 1 - 0.5 * 0.5 = 0.75. The release starts at 1 s, so at 1.2 s it is half done and 0.5
    // has fallen to 0.25.
    const Envelope envelope{0.1f, 0.2f, 0.5f, 0.4f};
    const float held = 1.0f;
    for (const auto& [seconds, level] : {EnvelopePoint{-0.1f, 0.0f},
                                         {0.0f, 0.0f},
                                         {0.05f, 0.5f},
                                         {0.1f, 1.0f},
                                         {0.2f, 0.75f},
                                         {0.3f, 0.5f},
                                         {0.9f, 0.5f},
                                         {1.0f, 0.5f},
                                         {1.2f, 0.25f},
                                         {1.4f, 0.0f},
                                         {2.0f, 0.0f}}) {
        EXPECT_NEAR(SoundSynth::EnvelopeLevel(envelope, held, seconds), level, 1e-4f)
            << "at " << seconds << " s";
    }
    // Held for 0.05 s of a 0.1 s attack, the note has reached 0.5. The release is half over 0.2 s
    // later, which leaves 0.25; a fade from full level would still be at 0.5.
    EXPECT_NEAR(SoundSynth::EnvelopeLevel(envelope, 0.05f, 0.25f), 0.25f, 1e-4f)
        << "a note released during its attack fades from where it was";
}

TEST(SoundSynth, SemitonesAreEqualTempered) {
    EXPECT_FLOAT_EQ(SoundSynth::Semitone(0), 440.0f);
    EXPECT_FLOAT_EQ(SoundSynth::Semitone(12), 880.0f);
    // Each semitone multiplies by the twelfth root of two: 440 * 2^(3/12) = 523.25.
    EXPECT_NEAR(SoundSynth::Semitone(3), 523.25f, 0.01f);
}

TEST(SoundBank, RisingStepsClimbOneStepAtATime) {
    float previous = 0.0f;
    for (int step = 1; step <= SoundBank::kRisingSteps; ++step) {
        const auto clip = SoundBank::RisingStep(step);
        EXPECT_EQ(clip->name(), "rising_step_" + std::to_string(step));
        // In a window of 0.08 s one crossing is worth 12.5 Hz, so a step must climb by at least
        // that much to be seen as higher.
        const float rate = CrossingRate(*clip, 0.08f);
        EXPECT_GT(rate, previous) << "step " << step;
        previous = rate;
    }
    // Steps outside the range are clamped to the nearest end. The comparison is between pointers,
    // so the clip must be the same object and not just an equal one.
    EXPECT_EQ(SoundBank::RisingStep(20), SoundBank::RisingStep(SoundBank::kRisingSteps));
    EXPECT_EQ(SoundBank::RisingStep(0), SoundBank::RisingStep(1));
}

TEST(SoundBank, EffectsAreShortAudibleAndSharedBetweenCalls) {
    for (const auto& clip :
         {SoundBank::Coin(), SoundBank::Click(), SoundBank::Horn(), SoundBank::RisingStep(1)}) {
        EXPECT_GT(Peak(*clip), 0.1f) << clip->name();
        EXPECT_LE(Peak(*clip), 1.0f) << clip->name();
        EXPECT_GT(clip->length(), 0.01f) << clip->name();
        EXPECT_LT(clip->length(), 0.6f) << clip->name();
    }
    EXPECT_EQ(SoundBank::Coin(), SoundBank::Coin());
    EXPECT_EQ(SoundBank::Horn()->name(), "horn");
    EXPECT_EQ(SoundBank::Click()->name(), "click");
    EXPECT_EQ(SoundBank::Coin()->name(), "coin");
}

} // namespace
