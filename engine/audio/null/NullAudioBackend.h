#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A voice that was started: its clip, volumes and timing.
struct PlayedSound {
    std::string_view clip; // the clip's name, kept alive by `source`
    std::shared_ptr<const AudioClip> source;
    float volume = 1.0f; // the voice's own volume, 0..1 (as last set)
    float pitch = 1.0f;
    bool loop = false;
    float masterVolume = 1.0f; // the listener's volume when it started
    float length = 0.0f;       // seconds it sounds for at its pitch
    double startTime = 0.0;    // seconds of real time of the running frame loop
    bool stopped = false;      // stopped before its end

    // What a listener would hear, 0..1.
    float audibleVolume() const { return volume * masterVolume; }
};

// Stands in for the sound device in headless runs and tests: plays nothing, but keeps the voices
// with their clip, volumes and timing, so that what the game played can be checked. A voice ends after
// its length in real time of the running frame loop, as it would on a device.
class NullAudioBackend : public AudioBackend {
public:
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override { master = volume; }

    static constexpr size_t kKeptVoices = 4096; // older voices are forgotten (and count as ended)

    NullAudioBackend();

    // The voices started since the last Clear, oldest first (at most kKeptVoices).
    std::span<const PlayedSound> played() const;
    // How many voices of the clip were started.
    int PlayCount(const std::string& clip) const;
    float masterVolume() const { return master; }
    void Clear();

protected:
    VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                       bool loop) override;

private:
    PlayedSound* Find(VoiceId voice);
    const PlayedSound* Find(VoiceId voice) const;

    // Room for twice the voices kept, reserved at once: the older half goes in one move when it is full,
    // so starting a voice never allocates.
    std::vector<PlayedSound> voices;
    VoiceId firstVoice = 1; // id of voices.front()
    float master = 1.0f;
};

} // namespace engine
