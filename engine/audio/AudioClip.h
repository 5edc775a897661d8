#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound as mono PCM samples made by our own code (the synthesizer); the backends convert it to
// their device format when it is first played.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100; // samples per second
    static constexpr int kDefaultVoiceLimit = 4;     // voices of one clip that sound at once

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return clipName; }
    // Samples in -1..1.
    const std::vector<float>& samples() const { return pcm; }
    int sampleRate() const { return rate; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(pcm.size()) / static_cast<float>(rate); }
    // Process-unique id, for the backends' caches.
    uint64_t id() const { return uniqueId; }
    // Voices of this clip that may sound at once; a further start stops the oldest. At least 1.
    int voiceLimit() const { return maxVoices; }
    void SetVoiceLimit(int value) { maxVoices = value > 0 ? value : 1; }

private:
    std::string clipName;
    std::vector<float> pcm;
    int rate;
    uint64_t uniqueId;
    int maxVoices = kDefaultVoiceLimit;
};

} // namespace engine
