#include "engine/audio/AudioClip.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : clipName(std::move(name)), pcm(std::move(samples)),
      rate(sampleRate > 0 ? sampleRate : kDefaultSampleRate), uniqueId(nextClipId++) {}

} // namespace engine
