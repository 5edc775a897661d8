/*
 * Holds a sound's samples, either handed over whole or made by a stored function on the first call
 * to samples().
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

// count is declared before pcm, so the size is read before the vector is moved away.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : clipName(std::move(name)), count(samples.size()), pcm(std::move(samples)),
      rate(sampleRate > 0 ? sampleRate : kDefaultSampleRate), uniqueId(nextClipId++) {}

AudioClip::AudioClip(std::string name, size_t count, Render render, int sampleRate)
    : clipName(std::move(name)), count(count), render(std::move(render)),
      rate(sampleRate > 0 ? sampleRate : kDefaultSampleRate), uniqueId(nextClipId++) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(made, [this] {
        if (render) {
            pcm = render();
            // Dropping the function frees whatever it captured.
            render = nullptr;
            assert(pcm.size() == count && "a clip made of as many samples as it said");
        }
    });
    return pcm;
}

} // namespace engine
