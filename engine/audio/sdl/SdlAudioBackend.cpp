/*
 * Opens the audio device through SDL_mixer, whose audio thread then pulls sound out of `mixer` in
 * FillStream while the game's calls change that mixer from outside. Both sides take `lock`, so
 * slow work done under it can hold up the sound. Open gives back what it had opened when a later
 * step fails, and the destructor undoes the steps in reverse: hook, device, audio subsystem.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/sdl/MixerLibrary.h"
#include "engine/platform/LoadedLibraries.h"
#include "engine/platform/SdlLibrary.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    const SdlLibrary* sdl = SdlLibrary::Load(error);
    const MixerLibrary* mix = sdl != nullptr ? MixerLibrary::Load(error) : nullptr;
    // Covers both libraries: SDL_mixer isn't tried when SDL fails to load, so its reason can't
    // overwrite the first one.
    if (mix == nullptr) {
        return nullptr;
    }
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = sdl->GetError();
        return nullptr;
    }
    if (mix->OpenAudio(AudioClip::kDefaultSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = sdl->GetError(); // SDL_mixer reports through SDL's error
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    uint16_t format = 0;
    int channels = 0;
    // The device may run at another rate or channel count than asked for, so the mixer is built
    // from what it reports.
    mix->QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS && format != AUDIO_F32SYS) {
        error = "the device takes neither 16-bit nor float samples";
        mix->CloseAudio();
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(*mix, rate, channels, format));
    // The hook keeps a bare pointer, which stays good when the unique_ptr moves, as the object
    // itself doesn't.
    mix->HookMusic(&SdlAudioBackend::FillStream, backend.get());
    KeepLoadedLibrariesUnderLeakCheck(); // the audio driver's, now loaded with the device
    return backend;
}

SdlAudioBackend::SdlAudioBackend(const MixerLibrary& mix, int rate, int channels, uint16_t format)
    : mix(mix), mixer(rate, channels), format(format) {}

// Must not run with `lock` held: FillStream needs it to finish, and the hook change waits for
// that.
SdlAudioBackend::~SdlAudioBackend() {
    mix.HookMusic(nullptr, nullptr); // waits for the audio thread to leave FillStream
    mix.CloseAudio();
    SdlLibrary::Load()->QuitSubSystem(SDL_INIT_AUDIO); // loaded, as the device is open
}

// Runs on SDL's audio thread.
void SdlAudioBackend::FillStream(void* self, uint8_t* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const size_t sampleBytes = backend.format == AUDIO_F32SYS ? sizeof(float) : sizeof(int16_t);
    const size_t frameSamples = static_cast<size_t>(backend.mixer.channels());
    // Rounds down to whole frames: 4098 bytes of 16-bit stereo hold 2049 samples, cut to 2048.
    const size_t samples = static_cast<size_t>(bytes) / sampleBytes / frameSamples * frameSamples;
    std::lock_guard guard(backend.lock);
    backend.scratch.resize(samples);
    backend.mixer.Render(backend.scratch);
    if (backend.format == AUDIO_F32SYS) {
        std::memcpy(stream, backend.scratch.data(), samples * sizeof(float));
        return;
    }
    for (size_t i = 0; i < samples; ++i) {
        // The clamp keeps the result within int16_t: 0.5 becomes 16384, and 1.7 becomes 32767
        // instead of overflowing.
        const auto value =
            static_cast<int16_t>(std::lround(std::clamp(backend.scratch[i], -1.0f, 1.0f) * 32767.0f));
        std::memcpy(stream + i * sizeof(int16_t), &value, sizeof(int16_t));
    }
}

VoiceId SdlAudioBackend::StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                                    bool loop) {
    if (clip) {
        clip->samples(); // a clip not made yet is made here, not while the audio thread waits on the lock
    }
    std::lock_guard guard(lock);
    return mixer.Start(clip, volume, pitch, loop);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    std::lock_guard guard(lock);
    mixer.Stop(voice);
}

void SdlAudioBackend::StopAll() {
    std::lock_guard guard(lock);
    mixer.StopAll();
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    std::lock_guard guard(lock);
    return mixer.IsPlaying(voice);
}

void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    std::lock_guard guard(lock);
    mixer.SetVolume(voice, volume);
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    std::lock_guard guard(lock);
    mixer.SetMasterVolume(volume);
}

uint64_t SdlAudioBackend::framesMixed() const {
    std::lock_guard guard(lock);
    return mixer.framesRendered();
}

} // namespace engine
