#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

VoiceId AudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                           bool loop) {
    if (!clip) {
        return 0;
    }
    std::deque<VoiceId>& voices = voicesOfClip[clip->id()];
    std::erase_if(voices, [this](VoiceId voice) { return !IsPlaying(voice); });
    while (!voices.empty() && static_cast<int>(voices.size()) >= clip->voiceLimit()) {
        Stop(voices.front());
        voices.pop_front();
    }
    const VoiceId voice = StartVoice(clip, volume, pitch, loop);
    if (voice != 0) {
        voices.push_back(voice);
    }
    if (voices.empty()) {
        voicesOfClip.erase(clip->id()); // clips made and dropped (tests, tools) leave nothing behind
    }
    return voice;
}

} // namespace engine
