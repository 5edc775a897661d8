/*
 * Feeds clips of constant level through an AudioMixer and reads the rendered samples back. With
 * constant input the expected output is plain arithmetic: levels times volumes, or a count of the
 * frames that are not silent. No audio device is involved; the tests move a voice along its clip
 * by rendering frames.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kRate = 8000;

// A constant level for `frames` samples: the easiest clip to follow through the mix.
std::shared_ptr<const AudioClip> Level(float value, size_t frames, int rate = kRate) {
    return std::make_shared<AudioClip>("level", std::vector<float>(frames, value), rate);
}

// The buffer holds the channels of a frame side by side, hence frames times channels.
std::vector<float> Render(AudioMixer& mixer, size_t frames) {
    std::vector<float> out(frames * static_cast<size_t>(mixer.channels()));
    mixer.Render(out);
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

TEST(AudioMixer, SumsVoicesOnEveryChannelAtTheirVolumesUnderTheMaster) {
    AudioMixer mixer(kRate, 2);
    mixer.Start(Level(0.2f, 100), 1.0f, 1.0f, false);
    mixer.Start(Level(0.4f, 100), 0.5f, 1.0f, false);
    const std::vector<float> both = Render(mixer, 10);
    // 0.2 x 1.0 + 0.4 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(both[0], 0.4f);
    EXPECT_FLOAT_EQ(both[1], 0.4f) << "mono voices go to each channel";

    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.2f);
    mixer.SetMasterVolume(0.0f);
    // Only 21 of the voices' 100 frames are used up after this, so the silence comes from the
    // master volume.
    EXPECT_EQ(Peak(Render(mixer, 10)), 0.0f);
}

TEST(AudioMixer, AVoiceEndsAfterItsLengthAtItsPitchAndTheDeviceRate) {
    struct Case {
        int clipRate;
        float pitch;
        size_t heardFrames;
    };
    // Frames heard are clip frames x device rate / clip rate / pitch: 400 at pitch 2 give 200, and
    // 400 at half the device rate give 800.
    for (const Case c : {Case{kRate, 1.0f, 400}, Case{kRate, 2.0f, 200}, Case{kRate / 2, 1.0f, 800}}) {
        AudioMixer mixer(kRate, 1);
        const VoiceId voice = mixer.Start(Level(0.5f, 400, c.clipRate), 1.0f, c.pitch, false);
        const std::vector<float> out = Render(mixer, 1000);
        const auto heard =
            static_cast<size_t>(std::count_if(out.begin(), out.end(), [](float s) { return s > 0.1f; }));
        EXPECT_NEAR(static_cast<double>(heard), static_cast<double>(c.heardFrames), 2.0)
            << "clip rate " << c.clipRate << ", pitch " << c.pitch;
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
}

TEST(AudioMixer, ALoopSoundsUntilStopped) {
    AudioMixer mixer(kRate, 1);
    const VoiceId voice = mixer.Start(Level(0.5f, 10), 1.0f, 1.0f, true);
    EXPECT_GT(Peak(Render(mixer, 1000)), 0.4f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(Peak(Render(mixer, 10)), 0.0f);
}

TEST(AudioMixer, ManyLoudVoicesAtOnceStayUnderTheCeilingAndAQuietOneAfterIsUntouched) {
    AudioMixer mixer(kRate, 2);
    for (int i = 0; i < 20; ++i) {
        mixer.Start(Level(0.9f, 800), 1.0f, 1.0f, false);
    }
    // Without a limit the sum would be 20 x 0.9 = 18.
    const std::vector<float> burst = Render(mixer, 800);
    EXPECT_LE(Peak(burst), AudioMixer::kCeiling);
    EXPECT_GT(Peak(burst), AudioMixer::kCeiling * 0.99f) << "the limiter holds the sum at the ceiling";

    // The burst's 800 frames are used up, so this renders silence and its output is not needed.
    Render(mixer, static_cast<size_t>(AudioMixer::kReleaseSeconds * 8 * kRate)); // the gain recovers
    mixer.Start(Level(0.3f, 100), 1.0f, 1.0f, false);
    EXPECT_NEAR(Render(mixer, 1)[0], 0.3f, 1e-3f);
    EXPECT_NEAR(mixer.limiterGain(), 1.0f, 1e-3f);
}

TEST(AudioMixer, StartsPastTheVoiceCapStopTheOldest) {
    AudioMixer mixer(kRate, 1);
    // Looping keeps a voice from ending by itself, so one found stopped was stopped by the cap.
    const VoiceId oldest = mixer.Start(Level(0.01f, 100), 1.0f, 1.0f, true);
    // Counts from 1 because the oldest already takes a place; after the loop the mixer is exactly
    // full.
    for (int i = 1; i < AudioMixer::kMaxVoices; ++i) {
        mixer.Start(Level(0.01f, 100), 1.0f, 1.0f, true);
    }
    EXPECT_TRUE(mixer.IsPlaying(oldest));
    const VoiceId newest = mixer.Start(Level(0.01f, 100), 1.0f, 1.0f, true);
    EXPECT_FALSE(mixer.IsPlaying(oldest));
    EXPECT_TRUE(mixer.IsPlaying(newest));
}

TEST(AudioMixer, CountsTheFramesItRendered) {
    AudioMixer mixer(kRate, 2);
    Render(mixer, 256);
    Render(mixer, 100);
    // Frames are counted, not samples: over two channels these are 712 samples.
    EXPECT_EQ(mixer.framesRendered(), 356u);
}

} // namespace
