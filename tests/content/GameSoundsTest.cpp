/*
 * Plays a level with its sound going through SDL into a raw file, then compares the loudness of
 * that output with the moments at which game events fired. Both sides are measured in device
 * frames, so they share one time scale. The order is fixed: SetUp opens the device, PlayLevel runs
 * the game and closes it, ReadOutput loads the samples, and Peak can measure only after that.
 */
#include "content/GameSounds.h"

#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/core/TypeKey.h"
#include "game/ui/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The frame of the device's output at which each watched event was fired.
struct EventFrames {
    // Borrowed from the fixture, and must be set before the first handler runs.
    engine::SdlAudioBackend* device = nullptr;
    std::vector<std::pair<std::string, uint64_t>> fired;

    template <typename T> void Mark() {
        // The number of frames mixed so far is the position in the output file that the device has
        // reached, so the event's sound can only begin from about there on.
        fired.emplace_back(std::string(ShortTypeName<T>()), device->framesMixed());
    }
    void OnItemClicked() { Mark<GameEvents::OnItemClicked>(); }
    void OnBusNodeChange() { Mark<GameEvents::OnBusNodeChange>(); }
    void OnBusFilled() { Mark<GameEvents::OnBusFilled>(); }
    void OnLevelCompleted() { Mark<GameEvents::OnLevelCompleted>(); }
};

// The game on the first shipped level with its sound on SDL's disk audio driver: the real mixer's output,
// written to a file at the pace of a real device. The game's frames are held to that pace too, so that
// the sounds fall in the output as far apart as a player would hear them.
class GameSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL takes its driver and the disk driver's file name from the environment when audio is
        // opened, so both are set before OpenDevice.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.string().c_str(), 1);
        ASSERT_TRUE(engine::AudioSystem::OpenDevice());
        device = dynamic_cast<engine::SdlAudioBackend*>(&engine::AudioSystem::backend());
        ASSERT_NE(device, nullptr);
        frames.device = device;
    }
    void TearDown() override {
        // PlayLevel closes the device itself; this call serves a test that stopped before reaching
        // that point.
        engine::AudioSystem::CloseDevice();
        engine::AudioListener::SetVolume(1.0f);
        std::filesystem::remove(output);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Builds the level, plays it through (won 4.1 s in), then lets the device mix a second more so that
    // every sound started has ended, and closes it.
    void PlayLevel(bool muted, bool paced) {
        std::vector<std::string> errors;
        // At 60 frames a second the pauses alone last 1 + 15/60 + 3.5 = 4.75 seconds, so the win
        // falls inside the last wait.
        const auto script = PlayScript::Parse(
            "wait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\ntap 0 0\nwait 3.5\n", "play", errors);
        std::string error;
        const auto layout = PlaySession::FindLayout("Level1", error);
        ASSERT_TRUE(script && layout) << error;
        PlaySession session(12);
        if (muted) {
            session.scene().settings->SoundButtonPressed();
        }
        if (paced) {
            session.SetFrameTimes([this, &session] {
                // The frames a real device would have played by now: 2 seconds at 44100 Hz make
                // 88200. Unscaled time keeps the pace even if the game changes its time scale.
                const auto due = static_cast<uint64_t>(session.runtime().time().unscaledTimeAsDouble() *
                                                       device->deviceRate());
                while (device->framesMixed() < due) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return 1.0f / 60.0f;
            });
        }
        // Subscribed before the level is built, so that no watched event of the play is missed.
        EventBus& bus = ServiceLocator::Instance().Resolve<EventBus>();
        bus.Subscribe<GameEvents::OnItemClicked>(&frames, &EventFrames::OnItemClicked);
        bus.Subscribe<GameEvents::OnBusNodeChange>(&frames, &EventFrames::OnBusNodeChange);
        bus.Subscribe<GameEvents::OnBusFilled>(&frames, &EventFrames::OnBusFilled);
        bus.Subscribe<GameEvents::OnLevelCompleted>(&frames, &EventFrames::OnLevelCompleted);
        session.Build(*layout);
        script->Run(session);
        // Unsubscribed before the device closes, since a handler called later would ask a closed
        // device for its position.
        bus.Unsubscribe<GameEvents::OnItemClicked>(&frames, &EventFrames::OnItemClicked);
        bus.Unsubscribe<GameEvents::OnBusNodeChange>(&frames, &EventFrames::OnBusNodeChange);
        bus.Unsubscribe<GameEvents::OnBusFilled>(&frames, &EventFrames::OnBusFilled);
        bus.Unsubscribe<GameEvents::OnLevelCompleted>(&frames, &EventFrames::OnLevelCompleted);
        const uint64_t end = device->framesMixed() + static_cast<uint64_t>(device->deviceRate());
        while (device->framesMixed() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Read while the device is still open; Peak needs it to turn frames into samples.
        channels = device->deviceChannels();
        // Closed before the file is read, so that the output is finished by then.
        engine::AudioSystem::CloseDevice();
        device = nullptr;
    }

    // The loudest sample of frames [first, first + count) of the written output, 0..32767.
    int Peak(uint64_t first, uint64_t count) const {
        // Samples are interleaved: with two channels, frame 100 starts at sample 200. Both ends
        // are held to the data, so a range past the end yields 0, and a count larger than the
        // number of frames simply means the whole output.
        const size_t from = std::min<size_t>(first * channels, samples.size());
        const size_t to = std::min<size_t>((first + count) * channels, samples.size());
        int peak = 0;
        for (size_t i = from; i < to; ++i) {
            // Taken as int because the lowest sample, -32768, has a magnitude that int16_t cannot
            // hold.
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        return peak;
    }

    void ReadOutput() {
        std::ifstream file(output, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        samples.resize(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    }

    // The process id keeps test processes that run side by side from writing to the same file.
    std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("curbside-level-" + std::to_string(getpid()) + ".raw");
    engine::SdlAudioBackend* device = nullptr;
    EventFrames frames;
    int channels = 2;
    std::vector<int16_t> samples;
};

TEST_F(GameSounds, ALevelOnTheDeviceIsHeardJustAfterEachEventThatMakesASoundAndNeverClips) {
    PlayLevel(false, true);
    ReadOutput();
    ASSERT_GE(frames.fired.size(), 7u) << "two moves, three full buses, the win";
    const uint64_t firstPress = frames.fired.front().second;
    EXPECT_GT(firstPress, 44100u / 2) << "the first press comes a second in";
    EXPECT_EQ(Peak(0, firstPress), 0) << "silence until the first press";
    // 50 milliseconds, or 2205 frames at 44100 Hz: each sound has to be heard within that time of
    // its event.
    const auto window = static_cast<uint64_t>(0.05 * 44100);
    for (const auto& [event, frame] : frames.fired) {
        EXPECT_GT(Peak(frame, window), 1000) << event << " at frame " << frame;
    }
    // The cast cuts off the fraction and the 1 leaves room for rounding: a ceiling of 0.5 would
    // give 16383.5, then 16383, then a limit of 16384.
    EXPECT_LE(Peak(0, samples.size()), static_cast<int>(engine::AudioMixer::kCeiling * 32767.0f) + 1);
}

TEST_F(GameSounds, WithTheSoundSwitchedOffTheSameLevelIsSilent) {
    // Silence does not depend on timing, so the game runs without being held to the device's pace.
    PlayLevel(true, false);
    ReadOutput();
    // An empty output would have a peak of 0 too, so the test first makes sure that the level was
    // played and that sound data was written.
    EXPECT_GE(frames.fired.size(), 7u) << "the level was played";
    EXPECT_GT(samples.size(), 44100u) << "the device ran";
    EXPECT_EQ(Peak(0, samples.size()), 0);
}

} // namespace
