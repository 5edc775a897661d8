/*
 * Plays one main clip and any number of overlapping one-shots through the current backend. The
 * source keeps only voice ids: one for Play, which a new Play replaces, and a list for
 * PlayOneShot. Stop ends them all, and CanPlay guards both ways of starting.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() {
    oneShots.reserve(AudioMixer::kMaxVoices);
}

void AudioSource::SetVolume(float value) {
    level = std::clamp(value, 0.0f, 1.0f);
    // Only the main voice follows; one-shots keep the volume they started with.
    AudioSystem::backend().SetVoiceVolume(voice, level);
}

bool AudioSource::CanPlay(const AudioClip* what) const {
    if (!what) {
        return false; // no clip set: nothing to play, as on an empty source
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"{}\" is not active; \"{}\" was not played", gameObject().name,
                     what->name());
        return false;
    }
    return true;
}

void AudioSource::Play() {
    // A refused Play returns before the stop below, so an earlier sound carries on.
    if (!CanPlay(sound.get())) {
        return;
    }
    AudioBackend& backend = AudioSystem::backend();
    backend.Stop(voice);
    voice = backend.Play(sound, level, speed, looping);
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioSystem::backend();
    backend.Stop(voice);
    voice = 0;
    for (VoiceId shot : oneShots) {
        backend.Stop(shot);
    }
    oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale,
                              float pitchScale) {
    if (!CanPlay(oneShot.get())) {
        return;
    }
    AudioBackend& backend = AudioSystem::backend();
    // Forgetting ended shots here keeps the list from growing with every shot played.
    std::erase_if(oneShots, [&](VoiceId shot) { return !backend.IsPlaying(shot); });
    // The source's own settings count too: level 0.5 with volumeScale 3 gives 1.5, clamped to 1.
    if (const VoiceId shot =
            backend.Play(oneShot, std::clamp(level * volumeScale, 0.0f, 1.0f), speed * pitchScale, false)) {
        oneShots.push_back(shot);
    }
}

bool AudioSource::isPlaying() const {
    return AudioSystem::backend().IsPlaying(voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

} // namespace engine
