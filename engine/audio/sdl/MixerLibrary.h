#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

// The calls of SDL_mixer the audio backend makes. On the desktop the library, with the codec libraries
// it links (a few dozen), is loaded when a device is first opened, so a run that never opens one (headless,
// the null backend) starts without loading them; the web build links it.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_HookMusic) HookMusic = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;

    // The calls, loaded once and kept to the end of the process; null with a one-line reason when the
    // library or one of its calls cannot be found.
    static const MixerLibrary* Load(std::string& error);
};

} // namespace engine
