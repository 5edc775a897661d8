#include "engine/platform/SdlLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

constexpr const char* kLibraryFile = "libSDL2-2.0.so.0";

template <typename Call> bool Find(void* library, const char* name, Call& call, std::string& error) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (call == nullptr) {
        error = std::string(kLibraryFile) + " has no " + name;
    }
    return call != nullptr;
}

} // namespace

const SdlLibrary* SdlLibrary::Load(std::string& error) {
    static std::string problem;
    static const SdlLibrary* const loaded = []() -> const SdlLibrary* {
        // global, as when linked: the sound library loaded later finds this same copy
        void* library = dlopen(kLibraryFile, RTLD_LAZY | RTLD_GLOBAL);
        if (library == nullptr) {
            const char* reason = dlerror();
            problem = reason != nullptr ? reason : std::string("cannot load ") + kLibraryFile;
            return nullptr;
        }
        static SdlLibrary calls;
#define CURBSIDE_SDL_FIND(name) Find(library, "SDL_" #name, calls.name, problem)&&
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
