/*
 * Fills the table once, at the first call, with the addresses of the SDL functions linked into the
 * program, so Load never returns null.
 */
#include "engine/platform/SdlLibrary.h"

namespace engine {

const SdlLibrary* SdlLibrary::Load(std::string&) {
    static const SdlLibrary calls = [] {
        SdlLibrary linked;
#define CURBSIDE_SDL_LINKED(name) linked.name = &SDL_##name;
        CURBSIDE_SDL_CALLS(CURBSIDE_SDL_LINKED)
#undef CURBSIDE_SDL_LINKED
        return linked;
    }();
    return &calls;
}

const SdlLibrary* SdlLibrary::Load() {
    std::string ignored;
    return Load(ignored);
}

} // namespace engine
