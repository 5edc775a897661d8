/*
 * Fills the table with the addresses of the linked SDL_mixer calls, so Load can't fail here.
 */
#include "engine/audio/sdl/MixerLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Load(std::string&) {
    static const MixerLibrary calls{&Mix_OpenAudio, &Mix_QuerySpec, &Mix_HookMusic, &Mix_CloseAudio};
    return &calls;
}

} // namespace engine
