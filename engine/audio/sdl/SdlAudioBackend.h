#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct MixerLibrary;

// Plays sounds on the system's audio device. SDL_mixer opens the device and hands our mixer its stream
// through the music hook; the mixer sums the voices and limits the sum, so loud bursts stay clean.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default output device; null with a one-line reason when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;

    // Frames handed to the device so far: a sound started now is heard from this frame of the output.
    uint64_t framesMixed() const;
    int deviceRate() const { return mixer.rate(); }
    int deviceChannels() const { return mixer.channels(); }

protected:
    VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                       bool loop) override;

private:
    SdlAudioBackend(const MixerLibrary& mix, int rate, int channels, uint16_t format);
    static void FillStream(void* self, uint8_t* stream, int bytes);

    const MixerLibrary& mix;
    mutable std::mutex lock; // the audio thread mixes while the game starts and stops voices
    AudioMixer mixer;
    uint16_t format;
    std::vector<float> scratch;
};

} // namespace engine
