/*
 * Starts clips under a per-clip cap on voices. Play drops ended voices from the clip's list, stops
 * the oldest until one more fits, then lets the concrete backend's StartVoice make the sound.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

VoiceId AudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                           bool loop) {
    if (!clip) {
        return 0;
    }
    if (voicesOfClip.size() >= kIdleClipsKept && !voicesOfClip.contains(clip->id())) {
        // clips made and dropped (tests, tools) leave nothing behind
        std::erase_if(voicesOfClip, [this](const auto& entry) {
            return std::none_of(entry.second.begin(), entry.second.end(),
                                [this](VoiceId voice) { return IsPlaying(voice); });
        });
    }
    std::vector<VoiceId>& voices = voicesOfClip[clip->id()];
    // Ended voices go first so that they don't count against the limit.
    std::erase_if(voices, [this](VoiceId voice) { return !IsPlaying(voice); });
    // With a limit of 4 and 4 voices sounding, one is stopped and the new one makes 4 again.
    while (!voices.empty() && static_cast<int>(voices.size()) >= clip->voiceLimit()) {
        Stop(voices.front());
        voices.erase(voices.begin());
    }
    const VoiceId voice = StartVoice(clip, volume, pitch, loop);
    if (voice != 0) {
        voices.push_back(voice);
    }
    return voice;
}

} // namespace engine
