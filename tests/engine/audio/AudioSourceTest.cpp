/*
 * Plays clips through an AudioSource into a null backend and reads that backend's list of played
 * voices instead of listening. Calls on the source add voices or mark them stopped, and stepping
 * the runtime lets them run out. The backend and the listener volume are reached through static
 * calls, so the tests share them and the fixture puts them back after each one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Beep(const std::string& name, float seconds) {
    const SynthNote note{Waveform::Sine, 880.0f, 0.0f, 0.0f, seconds, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}};
    return SoundSynth::Render(name, std::span(&note, 1));
}

// Hides the engine's class of the same name, hence engine::AudioSource in the tests.
class AudioSource : public ::testing::Test {
protected:
    // Undoes what a test leaves in static state, so the next one starts at full volume.
    void TearDown() override {
        AudioListener::SetVolume(1.0f);
        AudioSystem::UseNullBackend();
    }

    Runtime runtime;
    NullAudioBackend& device = AudioSystem::UseNullBackend();
    engine::AudioSource& source = runtime.scene().CreateObject("speaker").AddComponent<engine::AudioSource>();
    std::shared_ptr<const AudioClip> beep = Beep("beep", 0.5f);
};

TEST_F(AudioSource, PlayRestartsTheClipAndStopEndsEverything) {
    source.SetClip(beep);
    source.SetVolume(0.8f);
    source.SetPitch(1.5f);
    source.Play();
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_EQ(device.played()[0].clip, "beep");
    EXPECT_FLOAT_EQ(device.played()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(device.played()[0].pitch, 1.5f);
    EXPECT_TRUE(source.isPlaying());

    source.Play();
    ASSERT_EQ(device.played().size(), 2u);
    EXPECT_TRUE(device.played()[0].stopped) << "a second Play restarts the clip";
    source.PlayOneShot(Beep("chime", 1.0f), 0.5f);
    // 0.8 x 0.5 = 0.4. The index is 2 because stopped voices stay in the list.
    EXPECT_FLOAT_EQ(device.played()[2].volume, 0.4f) << "one-shots play at volume x scale";
    EXPECT_FALSE(device.played()[1].stopped) << "a one-shot plays over the clip";

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device.played()[1].stopped);
    EXPECT_TRUE(device.played()[2].stopped);
}

TEST_F(AudioSource, AClipEndsAfterItsLengthAtItsPitchUnlessItLoops) {
    source.SetClip(beep);
    source.SetPitch(2.0f); // 0.5 s of samples last 0.25 s
    source.Play();
    // Short of the 0.25 s; the next step brings the total to 0.3 s, past the end.
    runtime.StepSeconds(0.2f);
    EXPECT_TRUE(source.isPlaying());
    runtime.StepSeconds(0.1f);
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(true);
    source.Play();
    // Twelve times the 0.25 s of a single pass.
    runtime.StepSeconds(3.0f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSource, DeactivatingTheObjectStopsItsSounds) {
    source.SetClip(beep);
    source.SetLoop(true);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    // Has to exist before Play, to catch the warning it logs.
    LogCapture capture;
    source.Play();
    // The one voice is from the Play before the object was deactivated.
    EXPECT_EQ(device.played().size(), 1u) << "an inactive source plays nothing";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"speaker\" is not active"));
}

TEST_F(AudioSource, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
    GameObject& object = runtime.scene().CreateObject("ambience");
    // Deactivated before the component is added, so that clip and playOnAwake can be set before
    // the source first becomes active.
    object.SetActive(false);
    engine::AudioSource& ambience = object.AddComponent<engine::AudioSource>();
    ambience.SetClip(beep);
    ambience.playOnAwake = true;
    EXPECT_TRUE(device.played().empty());
    object.SetActive(true);
    EXPECT_EQ(device.PlayCount("beep"), 1);
}

TEST_F(AudioSource, TheListenerVolumeIsOverEverySound) {
    source.SetClip(beep);
    source.SetVolume(0.6f);
    source.Play();
    AudioListener::SetVolume(0.0f);
    EXPECT_FLOAT_EQ(device.masterVolume(), 0.0f) << "sounds already playing are muted at once";
    source.Play();
    // The audible volume keeps the listener volume of the moment the voice started: 0.6 x 1 for
    // the first voice, 0.6 x 0 for the second.
    EXPECT_FLOAT_EQ(device.played()[0].audibleVolume(), 0.6f);
    EXPECT_FLOAT_EQ(device.played()[1].audibleVolume(), 0.0f);
    EXPECT_FLOAT_EQ(device.played()[1].volume, 0.6f) << "the source keeps its own volume";

    AudioListener::SetVolume(3.0f);
    // A volume of 3 is cut down to 1.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    NullAudioBackend& next = AudioSystem::UseNullBackend();
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(next.masterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(AudioSystem::UseNullBackend().masterVolume(), 0.25f)
        << "a new backend takes the volume over";
}

TEST_F(AudioSource, TheNullDeviceForgetsOnlyItsOldestVoices) {
    source.SetClip(beep);
    // With the Play below, that makes 11 voices more than are kept, so the 11 oldest drop out.
    for (size_t i = 0; i < NullAudioBackend::kKeptVoices + 10; ++i) {
        source.PlayOneShot(beep);
    }
    source.Play();
    EXPECT_EQ(device.played().size(), NullAudioBackend::kKeptVoices);
    EXPECT_TRUE(source.isPlaying()) << "the newest voice is still known after old ones were dropped";
}

TEST_F(AudioSource, AClipAtItsVoiceLimitStopsItsOldestVoiceOnly) {
    const SynthNote note{Waveform::Sine, 440.0f, 0.0f, 0.0f, 1.0f, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}};
    auto tick = SoundSynth::Render("tick", std::span(&note, 1));
    tick->SetVoiceLimit(2);
    source.SetClip(beep);
    source.Play();
    for (int i = 0; i < 3; ++i) {
        source.PlayOneShot(tick);
    }
    // Entry 0 is the beep and 1 to 3 are the ticks; with a limit of 2, the third tick stops entry
    // 1.
    ASSERT_EQ(device.played().size(), 4u);
    EXPECT_TRUE(device.played()[1].stopped) << "the first tick made room for the third";
    EXPECT_FALSE(device.played()[2].stopped);
    EXPECT_FALSE(device.played()[3].stopped);
    EXPECT_TRUE(source.isPlaying()) << "another clip's voice is not counted";
}

} // namespace
