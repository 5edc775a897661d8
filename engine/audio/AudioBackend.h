#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

// A sound playing on a backend; 0 is no voice.
using VoiceId = uint64_t;

// Where sounds go: the system's device (sdl/) or nowhere (null/, headless runs and tests). Every backend
// keeps to each clip's voice limit the same way, here: a clip already sounding on as many voices as its
// limit stops its oldest voice before it starts again, so a burst of one sound never piles up.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip at volume 0..1 and pitch (2 plays an octave higher and twice as fast); 0 when
    // it could not be started.
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop);
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // Still sounding: not stopped and, unless looping, not yet at its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    // The listener's volume 0..1, applied over every voice.
    virtual void SetMasterVolume(float volume) = 0;

protected:
    // Starts a voice of a clip that is known to be within its voice limit.
    virtual VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                               bool loop) = 0;

private:
    // Clips whose voices have all ended keep their entry for the next play, up to this many entries.
    static constexpr size_t kIdleClipsKept = 256;

    std::unordered_map<uint64_t, std::vector<VoiceId>> voicesOfClip; // clip id -> its voices, oldest first
};

} // namespace engine
