#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace engine {

// Each call of SDL2 the engine makes, by its name without the prefix.
#define CURBSIDE_SDL_CALLS(X)                                                                                \
    X(InitSubSystem)                                                                                         \
    X(QuitSubSystem)                                                                                         \
    X(GetError)                                                                                              \
    X(LogSetOutputFunction)                                                                                  \
    X(SetHintWithPriority)                                                                                   \
    X(ResetHint)                                                                                             \
    X(GetCurrentVideoDriver)                                                                                 \
    X(CreateWindow)                                                                                          \
    X(DestroyWindow)                                                                                         \
    X(GetWindowFromID)                                                                                       \
    X(GetWindowSize)                                                                                         \
    X(GetWindowFlags)                                                                                        \
    X(SetWindowMinimumSize)                                                                                  \
    X(SetWindowFullscreen)                                                                                   \
    X(GL_ResetAttributes)                                                                                    \
    X(GL_SetAttribute)                                                                                       \
    X(GL_CreateContext)                                                                                      \
    X(GL_DeleteContext)                                                                                      \
    X(GL_SetSwapInterval)                                                                                    \
    X(GL_GetDrawableSize)                                                                                    \
    X(GL_SwapWindow)                                                                                         \
    X(PollEvent)                                                                                             \
    X(OpenURL)                                                                                               \
    X(NumHaptics)                                                                                            \
    X(HapticOpen)                                                                                            \
    X(HapticClose)                                                                                           \
    X(HapticRumbleSupported)                                                                                 \
    X(HapticRumbleInit)                                                                                      \
    X(HapticRumblePlay)                                                                                      \
    X(NumJoysticks)                                                                                          \
    X(IsGameController)                                                                                      \
    X(GameControllerOpen)                                                                                    \
    X(GameControllerClose)                                                                                   \
    X(GameControllerHasRumble)                                                                               \
    X(GameControllerRumble)

// The calls of SDL2 the engine makes: the window, its input, the sound device, haptics and the URL
// opener. On the desktop the library, with the window-system, sound-server and device libraries it links
// (about fifty), is loaded when one of them is first needed, so a headless run starts without them; the
// web build links it.
struct SdlLibrary {
#define CURBSIDE_SDL_CALL(name) decltype(&SDL_##name) name = nullptr;
    CURBSIDE_SDL_CALLS(CURBSIDE_SDL_CALL)
#undef CURBSIDE_SDL_CALL

    // The calls, loaded once and kept to the end of the process; null with a one-line reason when the
    // library or one of its calls cannot be found.
    static const SdlLibrary* Load(std::string& error);
    // The same for a caller with no use for the reason.
    static const SdlLibrary* Load();
};

} // namespace engine
