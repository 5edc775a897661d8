/*
 * Loads SDL at the first call and fills the table by looking up each name in the list; success or
 * failure, the outcome is kept and never tried again.
 */
#include "engine/platform/SdlLibrary.h"

#include "engine/platform/native/LibraryCalls.h"

namespace engine {

namespace {

constexpr const char* kLibraryFile = "libSDL2-2.0.so.0";

} // namespace

const SdlLibrary* SdlLibrary::Load(std::string& error) {
    // Static, so that later calls can still report why the one attempt failed.
    static std::string problem;
    static const SdlLibrary* const loaded = []() -> const SdlLibrary* {
        // global, as when linked: the sound library loaded later finds this same copy
        void* library = OpenLibrary(kLibraryFile, RTLD_LAZY | RTLD_GLOBAL, problem);
        if (library == nullptr) {
            return nullptr;
        }
        static SdlLibrary calls;
// Chains the lookups with &&, ending in true: the first missing call stops the chain, and problem
// names it.
#define CURBSIDE_SDL_FIND(name) FindCall(library, kLibraryFile, "SDL_" #name, calls.name, problem)&&
        if (CURBSIDE_SDL_CALLS(CURBSIDE_SDL_FIND) true) {
            return &calls;
        }
#undef CURBSIDE_SDL_FIND
        dlclose(library);
        return nullptr;
    }();
    if (loaded == nullptr) {
        error = problem;
    }
    return loaded;
}

const SdlLibrary* SdlLibrary::Load() {
    std::string ignored;
    return Load(ignored);
}

} // namespace engine
