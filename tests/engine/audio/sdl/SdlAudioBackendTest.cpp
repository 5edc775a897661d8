/*
 * These tests play clips through the real backend and judge it by the raw audio that reaches the
 * output file. SetUp chooses the driver and the file through environment variables, which has to
 * happen before Open. A test then opens the backend, plays a clip and waits for its voice to end.
 * The tests that measure sound destroy the backend first, by leaving a block, and then let
 * AudibleFrames read the file.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// The mixer's real output, written by SDL's disk audio driver to a file as fast as it can mix.
class SdlAudioBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when audio is opened, so they have to be set before any test
        // calls Open.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.string().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    // The environment belongs to the whole process: without the reset, later tests would open the
    // disk driver too. Removing a file that was never written is no error.
    void TearDown() override {
        std::filesystem::remove(output);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }

    // The fixture has the same name as the engine's class, so the engine's one needs its namespace
    // here.
    std::unique_ptr<engine::SdlAudioBackend> Open() {
        std::string error;
        auto backend = engine::SdlAudioBackend::Open(error);
        // An ASSERT cannot be used in a function that returns a value, so a failed open is
        // recorded here and each caller has to stop on the null pointer itself.
        EXPECT_TRUE(backend) << error;
        return backend;
    }

    static void WaitUntilDone(const engine::SdlAudioBackend& backend, VoiceId voice) {
        // The limit keeps a voice that never ends from hanging the test run. Reaching it is not
        // reported here; the checks that follow have to notice.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (backend.IsPlaying(voice) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Stereo frames between the first and the last audible sample of the written output.
    size_t AudibleFrames() const {
        std::ifstream file(output, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        // The file has no header: it is read as interleaved 16-bit samples, two to a stereo frame.
        const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
        const size_t count = bytes.size() / 2;
        size_t first = count;
        size_t last = 0;
        for (size_t i = 0; i < count; ++i) {
            // Levels up to 64 of 32767 count as silence, so only clear sound marks the ends.
            if (std::abs(samples[i]) > 64) {
                first = std::min(first, i);
                last = i;
            }
        }
        // With first at sample 100 and last at 299 this gives 199 / 2 + 1 = 100 frames. If nothing
        // was audible, first is still count, and the subtraction, which would wrap around, is
        // avoided.
        return first < count ? (last - first) / 2 + 1 : 0;
    }

    // The process id keeps test processes that run side by side from writing to the same file.
    std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("curbside-mix-" + std::to_string(getpid()) + ".raw");
};

TEST_F(SdlAudioBackend, MixesTheClipOntoTheDeviceAndEndsIt) {
    const auto horn = SoundBank::Horn();
    {
        auto backend = Open();
        ASSERT_TRUE(backend);
        const VoiceId voice = backend->Play(horn, 1.0f, 1.0f, false);
        ASSERT_NE(voice, 0u);
        WaitUntilDone(*backend, voice);
        EXPECT_FALSE(backend->IsPlaying(voice));
    }
    // At pitch 1 each sample of the clip should fill one stereo frame. The 10 % margin leaves room
    // for quiet edges that fall under the threshold.
    const auto expected = static_cast<double>(horn->samples().size());
    EXPECT_NEAR(static_cast<double>(AudibleFrames()), expected, expected * 0.1);
}

TEST_F(SdlAudioBackend, PitchTwoPlaysInHalfTheTime) {
    const auto horn = SoundBank::Horn();
    {
        auto backend = Open();
        ASSERT_TRUE(backend);
        WaitUntilDone(*backend, backend->Play(horn, 1.0f, 2.0f, false));
    }
    // At double pitch the clip is used up twice as fast, so half as many frames are audible.
    const double expected = horn->samples().size() / 2.0;
    EXPECT_NEAR(static_cast<double>(AudibleFrames()), expected, expected * 0.1);
}

TEST_F(SdlAudioBackend, MasterVolumeZeroSilencesTheDevice) {
    {
        auto backend = Open();
        ASSERT_TRUE(backend);
        backend->SetMasterVolume(0.0f);
        WaitUntilDone(*backend, backend->Play(SoundBank::Coin(), 1.0f, 1.0f, false));
        // The voice has ended by now, so turning the volume up again must not bring any sound into
        // the file.
        backend->SetMasterVolume(1.0f);
    }
    EXPECT_EQ(AudibleFrames(), 0u);
}

TEST_F(SdlAudioBackend, StopEndsALoopingVoice) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    const VoiceId voice = backend->Play(SoundBank::Click(), 0.5f, 1.0f, true);
    // The driver mixes without delay, so far more than 20 ms of sound can go by here. Only a
    // looping voice is expected to outlast that.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Stop(voice);
    // There is no wait between the stop and this check: the voice must count as ended as soon as
    // Stop returns.
    EXPECT_FALSE(backend->IsPlaying(voice));
}

} // namespace
