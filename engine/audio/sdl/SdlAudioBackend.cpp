#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// A 16-bit mono WAV of the samples. Declaring a higher sample rate is how the pitch is applied: the
// mixer converts the rate to the device's, so the sound plays faster and higher.
std::vector<uint8_t> ToWav(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    PutU32(wav, 36 + dataBytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(wav, 16);
    PutU16(wav, 1); // PCM
    PutU16(wav, 1); // mono
    PutU32(wav, static_cast<uint32_t>(sampleRate));
    PutU32(wav, static_cast<uint32_t>(sampleRate) * 2);
    PutU16(wav, 2);
    PutU16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutU32(wav, dataBytes);
    for (float sample : samples) {
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutU16(wav, static_cast<uint16_t>(value));
    }
    return wav;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kDefaultSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    const int cents = static_cast<int>(std::lround(pitch * 100.0f));
    const auto key = std::make_pair(clip.id(), cents);
    if (auto found = chunks.find(key); found != chunks.end()) {
        return found->second;
    }
    const int rate = std::max(1, static_cast<int>(std::lround(clip.sampleRate() * cents / 100.0)));
    const std::vector<uint8_t> wav = ToWav(clip.samples(), rate);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        if (!chunkErrorLogged) {
            Log::Warning("Audio: clip \"{}\" could not be converted: {}", clip.name(), Mix_GetError());
            chunkErrorLogged = true;
        }
        return nullptr;
    }
    chunks.emplace(key, chunk);
    return chunk;
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (clip.samples().empty() || pitch <= 0.0f) {
        return 0;
    }
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) {
        return 0;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return 0; // every channel is busy: this sound is dropped
    }
    Mix_Volume(channel, MixerVolume(volume));
    const VoiceId voice = nextVoice++;
    channelVoices[channel] = voice;
    return voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) {
        return -1;
    }
    const auto found = std::find(channelVoices.begin(), channelVoices.end(), voice);
    return found == channelVoices.end() ? -1 : static_cast<int>(found - channelVoices.begin());
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoices[channel] = 0;
    }
}

void SdlAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(channelVoices.begin(), channelVoices.end(), 0);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixerVolume(volume));
}

} // namespace engine
