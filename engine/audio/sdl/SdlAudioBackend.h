#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays sounds on the system's audio device through SDL_mixer. Each clip is handed to the mixer as an
// in-memory WAV the first time it is played at a pitch, and the mixer keeps the converted copy.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32; // voices that can sound at once

    // Opens the default output device; null with a one-line reason when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    // The channel the voice plays on, or -1 once the channel went to another voice.
    int ChannelOf(VoiceId voice) const;

    std::map<std::pair<uint64_t, int>, Mix_Chunk*> chunks; // (clip id, pitch in cents) -> converted sound
    std::vector<VoiceId> channelVoices = std::vector<VoiceId>(kChannels, 0);
    VoiceId nextVoice = 1;
    bool chunkErrorLogged = false;
};

} // namespace engine
