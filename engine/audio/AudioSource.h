#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// Plays sounds from a scene object. Disabling the object stops them.
class AudioSource : public Component {
public:
    // Room from the start for as many overlapping one-shots as the mixer can sound, so that a burst of
    // them in the middle of play allocates nothing.
    AudioSource();

    const std::shared_ptr<const AudioClip>& clip() const { return sound; }
    void SetClip(std::shared_ptr<const AudioClip> value) { sound = std::move(value); }
    // 0..1; a playing sound follows at once.
    float volume() const { return level; }
    void SetVolume(float value);
    // Playback speed factor (2 is an octave up); applies from the next Play.
    float pitch() const { return speed; }
    void SetPitch(float value) { speed = value > 0.0f ? value : speed; }
    bool loop() const { return looping; }
    void SetLoop(bool value) { looping = value; }
    // Play the clip when the source becomes active.
    bool playOnAwake = false;

    // Plays the clip from its start, stopping what Play started before.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays a clip once over whatever is playing, at volume × volumeScale and pitch × pitchScale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f,
                     float pitchScale = 1.0f);
    // The clip started by Play is still sounding.
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    bool CanPlay(const AudioClip* what) const;

    std::shared_ptr<const AudioClip> sound;
    float level = 1.0f;
    float speed = 1.0f;
    bool looping = false;
    VoiceId voice = 0;
    std::vector<VoiceId> oneShots;
};

} // namespace engine
