/*
 * Loads SDL_mixer at run time and looks up the calls in the table, all or none. This happens in
 * the initialiser of a static, so a failure is not tried again; `problem` is static too, so later
 * calls report the same reason.
 */
#include "engine/audio/sdl/MixerLibrary.h"

#include "engine/platform/native/LibraryCalls.h"

namespace engine {

namespace {

constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

} // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    static std::string problem;
    static const MixerLibrary* const loaded = []() -> const MixerLibrary* {
        void* library = OpenLibrary(kLibraryFile, RTLD_NOW | RTLD_LOCAL, problem);
        if (library == nullptr) {
            return nullptr;
        }
        static MixerLibrary calls;
        if (FindCall(library, kLibraryFile, "Mix_OpenAudio", calls.OpenAudio, problem) &&
            FindCall(library, kLibraryFile, "Mix_QuerySpec", calls.QuerySpec, problem) &&
            FindCall(library, kLibraryFile, "Mix_HookMusic", calls.HookMusic, problem) &&
            FindCall(library, kLibraryFile, "Mix_CloseAudio", calls.CloseAudio, problem)) {
            return &calls;
        }
        // Closed only when a lookup fails; the calls kept on success point into the library.
        dlclose(library);
        return nullptr;
    }();
    if (loaded == nullptr) {
        error = problem;
    }
    return loaded;
}

} // namespace engine
