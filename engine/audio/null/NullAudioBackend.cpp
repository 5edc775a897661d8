#include "engine/audio/null/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

namespace {
double Now() {
    return Runtime::HasCurrent() ? Runtime::Current().time().unscaledTimeAsDouble() : 0.0;
}
} // namespace

VoiceId NullAudioBackend::StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                                     bool loop) {
    PlayedSound sound;
    sound.clip = clip->name();
    sound.volume = volume;
    sound.pitch = pitch;
    sound.loop = loop;
    sound.masterVolume = master;
    sound.length = pitch > 0.0f ? clip->length() / pitch : 0.0f;
    sound.startTime = Now();
    voices.push_back(sound);
    if (voices.size() > kKeptVoices) {
        voices.pop_front();
        ++firstVoice;
    }
    return firstVoice + voices.size() - 1;
}

PlayedSound* NullAudioBackend::Find(VoiceId voice) {
    return voice >= firstVoice && voice - firstVoice < voices.size() ? &voices[voice - firstVoice] : nullptr;
}

const PlayedSound* NullAudioBackend::Find(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->Find(voice);
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (PlayedSound* sound = Find(voice); sound && IsPlaying(voice)) {
        sound->stopped = true;
    }
}

void NullAudioBackend::StopAll() {
    for (size_t i = 0; i < voices.size(); ++i) {
        Stop(firstVoice + i);
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const PlayedSound* sound = Find(voice);
    if (!sound || sound->stopped) {
        return false;
    }
    return sound->loop || Now() < sound->startTime + sound->length;
}

void NullAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (PlayedSound* sound = Find(voice)) {
        sound->volume = volume;
    }
}

int NullAudioBackend::PlayCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                          [&](const PlayedSound& sound) { return sound.clip == clip; }));
}

void NullAudioBackend::Clear() {
    firstVoice += voices.size();
    voices.clear();
}

} // namespace engine
