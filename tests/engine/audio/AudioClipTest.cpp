/*
 * Checks that a clip built from a callback makes its samples on first use, and only once, by
 * counting the callback's runs.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/null/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// A clip of 8 samples of 0.5 at 8 samples a second, counting how often its samples are made.
std::shared_ptr<AudioClip> CountedClip(int& made) {
    // Rate and sample count are given up front, so the length, 8 / 8 = 1 s, needs no samples.
    return std::make_shared<AudioClip>(
        "counted", 8,
        [&made] {
            ++made;
            return std::vector<float>(8, 0.5f);
        },
        8);
}

TEST(AudioClip, ALazyClipKnowsItsLengthAndIsMadeOnceWhenFirstHeard) {
    int made = 0;
    const auto clip = CountedClip(made);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);

    NullAudioBackend silent;
    const VoiceId voice = silent.Play(clip, 1.0f, 2.0f, false);
    EXPECT_NE(voice, 0u);
    // At pitch 2 the clip's 1 s lasts 0.5 s.
    EXPECT_FLOAT_EQ(silent.played().back().length, 0.5f);
    EXPECT_EQ(made, 0) << "played where nobody hears it, the clip is never made";

    AudioMixer mixer(8, 1);
    mixer.Start(clip, 1.0f, 1.0f, false);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip->samples(), std::vector<float>(8, 0.5f));
    EXPECT_EQ(made, 1);
}

} // namespace
