/*
 * Mixes voices into one interleaved stream. For every output frame Render pulls a sample from each
 * voice through Next, scales the sum by the master volume and runs it through the limiter. Voices
 * stay in start order, so the oldest is at the front. One that ends during a Render leaves the
 * list after its last frame, and IsPlaying holds until then.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int rate, int channels)
    : frameRate(std::max(1, rate)), channelCount(std::max(1, channels)),
      releaseCoefficient(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(frameRate)))) {}

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    // Asking for the samples here makes a lazy clip before Render needs it. Next relies on both
    // other checks: it wraps by the clip's size and needs a step that moves forward.
    if (!clip || clip->samples().empty() || pitch <= 0.0f) {
        return 0;
    }
    if (static_cast<int>(voices.size()) >= kMaxVoices) {
        voices.erase(voices.begin());
    }
    Voice voice;
    voice.id = nextVoice++;
    // A 44100 Hz clip at pitch 2 on a 48000 Hz device advances 1.8375 clip samples per frame.
    voice.step = static_cast<double>(clip->sampleRate()) * pitch / frameRate;
    voice.clip = std::move(clip);
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.loop = loop;
    voices.push_back(std::move(voice));
    return voices.back().id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    voices.clear();
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    return voice != 0 &&
           std::any_of(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices) {
        if (v.id == voice) {
            v.volume = std::clamp(volume, 0.0f, 1.0f);
        }
    }
}

void AudioMixer::SetMasterVolume(float volume) {
    master = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioMixer::Next(Voice& voice, float& sample) {
    const std::vector<float>& pcm = voice.clip->samples();
    const auto size = static_cast<double>(pcm.size());
    if (voice.position >= size) {
        if (!voice.loop) {
            return false;
        }
        // Wrapping keeps the overshoot, so the loop stays in time: position 1000.5 in a clip of
        // 1000 samples becomes 0.5.
        voice.position = std::fmod(voice.position, size);
    }
    const auto index = static_cast<size_t>(voice.position);
    const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // The last sample blends towards the first one in a loop, otherwise towards silence.
    const float next = index + 1 < pcm.size() ? pcm[index + 1] : (voice.loop ? pcm[0] : 0.0f);
    sample = pcm[index] + (next - pcm[index]) * fraction;
    voice.position += voice.step;
    return true;
}

void AudioMixer::Render(std::span<float> out) {
    assert(out.size() % static_cast<size_t>(channelCount) == 0 && "the mixer renders whole frames");
    const size_t frames = out.size() / static_cast<size_t>(channelCount);
    for (size_t frame = 0; frame < frames; ++frame) {
        float sum = 0.0f;
        for (Voice& voice : voices) {
            float sample = 0.0f;
            if (!voice.clip) {
                continue;
            }
            if (Next(voice, sample)) {
                sum += sample * voice.volume;
            } else {
                // Erasing here would invalidate the loop over voices, so an empty clip marks the
                // voice as ended.
                voice.clip.reset(); // ended: taken out below
            }
        }
        sum *= master;
        // The gain drops at once to what keeps this sample under the ceiling and creeps back up after,
        // so it never lets a sample through above the ceiling.
        const float peak = std::abs(sum);
        // A peak of 1.78 wants a gain of 0.5, which brings the sample to 0.89.
        const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
        gain = wanted < gain ? wanted : gain + (wanted - gain) * releaseCoefficient;
        const float value = sum * gain;
        for (int channel = 0; channel < channelCount; ++channel) {
            out[frame * channelCount + channel] = value;
        }
    }
    std::erase_if(voices, [](const Voice& v) { return !v.clip; });
    rendered += frames;
}

} // namespace engine
