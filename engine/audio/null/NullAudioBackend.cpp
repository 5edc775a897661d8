/*
 * Records started voices in place of playing them, and answers from that record and the clock. A
 * voice's id is `firstVoice` plus its index in `voices`, so dropping entries from the front must
 * raise `firstVoice` by as many. Find gives null for forgotten, cleared and unknown ids alike.
 * Nothing marks a voice whose time runs out; IsPlaying works that out at each call.
 */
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

NullAudioBackend::NullAudioBackend() {
    voices.reserve(2 * kKeptVoices);
}

std::span<const PlayedSound> NullAudioBackend::played() const {
    return std::span(voices).last(std::min(voices.size(), kKeptVoices));
}

VoiceId NullAudioBackend::StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                                     bool loop) {
    // With a capacity of 8192, the oldest 4096 go and `firstVoice` rises by 4096, so ids already
    // handed out still match.
    if (voices.size() == voices.capacity()) {
        const size_t forgotten = voices.size() - kKeptVoices;
        voices.erase(voices.begin(), voices.begin() + static_cast<std::ptrdiff_t>(forgotten));
        firstVoice += forgotten;
    }
    PlayedSound sound;
    sound.clip = clip->name();
    sound.source = clip;
    sound.volume = volume;
    sound.pitch = pitch;
    sound.loop = loop;
    sound.masterVolume = master;
    // A 3 s clip at pitch 2 lasts 1.5 s; at pitch 0 or below the voice ends at once unless it
    // loops.
    sound.length = pitch > 0.0f ? clip->length() / pitch : 0.0f;
    sound.startTime = Now();
    voices.push_back(std::move(sound));
    return firstVoice + voices.size() - 1;
}

PlayedSound* NullAudioBackend::Find(VoiceId voice) {
    // Only the kept voices are known; an older one counts as ended.
    const VoiceId firstKept = firstVoice + voices.size() - played().size();
    return voice >= firstKept && voice - firstVoice < voices.size() ? &voices[voice - firstVoice] : nullptr;
}

const PlayedSound* NullAudioBackend::Find(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->Find(voice);
}

void NullAudioBackend::Stop(VoiceId voice) {
    // A voice that has run out isn't marked, so `stopped` tells a cut from a natural end.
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
    const std::span<const PlayedSound> kept = played();
    return static_cast<int>(std::count_if(kept.begin(), kept.end(),
                                          [&](const PlayedSound& sound) { return sound.clip == clip; }));
}

void NullAudioBackend::Clear() {
    // Ids go on from here, so one from before the Clear can't name a later voice.
    firstVoice += voices.size();
    voices.clear();
}

} // namespace engine
