#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound as mono PCM samples made by our own code (the synthesizer); the backends convert it to
// their device format when it is first played.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100; // samples per second
    static constexpr int kDefaultVoiceLimit = 4;     // voices of one clip that sound at once

    // Makes the samples of a clip of `count` samples; it must return that many.
    using Render = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);
    // A clip whose samples are made when they are first asked for: a sound nobody hears (headless runs,
    // the null backend) is never made, and its length is known all the same.
    AudioClip(std::string name, size_t count, Render render, int sampleRate = kDefaultSampleRate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return clipName; }
    // Samples in -1..1; made on the first call, from any thread.
    const std::vector<float>& samples() const;
    int sampleRate() const { return rate; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(count) / static_cast<float>(rate); }
    // Process-unique id, for the backends' caches.
    uint64_t id() const { return uniqueId; }
    // Voices of this clip that may sound at once; a further start stops the oldest. At least 1.
    int voiceLimit() const { return maxVoices; }
    void SetVoiceLimit(int value) { maxVoices = value > 0 ? value : 1; }

private:
    std::string clipName;
    size_t count;
    mutable Render render; // null once the samples are made
    mutable std::once_flag made;
    mutable std::vector<float> pcm;
    int rate;
    uint64_t uniqueId;
    int maxVoices = kDefaultVoiceLimit;
};

} // namespace engine
