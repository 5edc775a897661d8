#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioClip;

// Sums every sounding voice into the device's stream in floats, then holds the sum under full scale
// with a limiter, so that however many sounds play at once the output never clips. Each voice is
// resampled from its clip's rate and pitch to the device's rate. Not thread-safe: the device backend
// calls it under its own lock from the game's thread and from the audio thread.
class AudioMixer {
public:
    static constexpr int kMaxVoices = 32;          // voices at once; a further start stops the oldest
    static constexpr float kCeiling = 0.89f;       // the loudest output sample, about -1 dB of full scale
    static constexpr float kReleaseSeconds = 0.2f; // time for the limiter's gain to recover most of the way

    // A stream of `rate` frames per second and `channels` interleaved samples per frame; every voice is
    // mono and goes equally to each channel.
    AudioMixer(int rate, int channels);

    VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    // 0..1 over every voice (the listener's volume).
    void SetMasterVolume(float volume);

    // Overwrites `out` (whole frames of interleaved samples in -1..1) with the next stretch of the mix.
    void Render(std::span<float> out);
    // Frames rendered since the mixer was made: where in the stream the next start will be heard.
    uint64_t framesRendered() const { return rendered; }
    // The limiter's gain now, 0..1 (1: nothing held back).
    float limiterGain() const { return gain; }
    int rate() const { return frameRate; }
    int channels() const { return channelCount; }

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        double position = 0.0; // in clip samples
        double step = 1.0;     // clip samples per output frame
        bool loop = false;
    };

    // The voice's next sample, or false once it has ended.
    static bool Next(Voice& voice, float& sample);

    int frameRate;
    int channelCount;
    float master = 1.0f;
    float gain = 1.0f;
    float releaseCoefficient;
    uint64_t rendered = 0;
    VoiceId nextVoice = 1;
    std::vector<Voice> voices; // oldest first
};

} // namespace engine
