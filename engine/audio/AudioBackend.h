#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// A sound playing on a backend; 0 is no voice.
using VoiceId = uint64_t;

// Where sounds go: the SDL_mixer device (sdl/) or nowhere (null/, headless runs and tests).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip at volume 0..1 and pitch (2 plays an octave higher and twice as fast); 0 when
    // it could not be started.
    virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // Still sounding: not stopped and, unless looping, not yet at its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    // The listener's volume 0..1, applied over every voice.
    virtual void SetMasterVolume(float volume) = 0;
};

} // namespace engine
