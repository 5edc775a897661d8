#include "engine/audio/sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

template <typename Call> bool Find(void* library, const char* name, Call& call, std::string& error) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (call == nullptr) {
        error = std::string(kLibraryFile) + " has no " + name;
    }
    return call != nullptr;
}

} // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    static std::string problem;
    static const MixerLibrary* const loaded = []() -> const MixerLibrary* {
        void* library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* reason = dlerror();
            problem = reason != nullptr ? reason : std::string("cannot load ") + kLibraryFile;
            return nullptr;
        }
        static MixerLibrary calls;
        if (Find(library, "Mix_OpenAudio", calls.OpenAudio, problem) &&
            Find(library, "Mix_QuerySpec", calls.QuerySpec, problem) &&
            Find(library, "Mix_HookMusic", calls.HookMusic, problem) &&
            Find(library, "Mix_CloseAudio", calls.CloseAudio, problem)) {
            return &calls;
        }
        dlclose(library);
        return nullptr;
    }();
    if (loaded == nullptr) {
        error = problem;
    }
    return loaded;
}

} // namespace engine
