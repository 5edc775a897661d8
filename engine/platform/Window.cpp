/*
 * Opens one SDL window with an OpenGL ES 3.0 context and keeps Screen in step with its size. Open
 * loads SDL, starts its video subsystem, then makes the window and the context; a failure after
 * the subsystem has started shuts it down again. Size changes, whether from Open, an SDL event or
 * the full-screen toggle, go through UpdateSize, which measures the drawable, letter-boxes it and
 * hands the result to Screen. The static pointer set near the end of Open refuses a second window
 * until Close clears it.
 */
#include "engine/platform/Window.h"

#include "engine/platform/LoadedLibraries.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlLibrary.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Critical messages rank above errors and are logged as errors; debug and verbose ones rank below
// info and are dropped.
void RouteSdlLog(void*, int, SDL_LogPriority priority, const char* message) {
    if (priority >= SDL_LOG_PRIORITY_ERROR) {
        Log::Error("SDL: {}", message);
    } else if (priority == SDL_LOG_PRIORITY_WARN) {
        Log::Warning("SDL: {}", message);
    } else if (priority == SDL_LOG_PRIORITY_INFO) {
        Log::Info("SDL: {}", message);
    }
}

// On Linux a display is an X server or a Wayland compositor named in the environment. Without either
// (and without a driver asked for by name) SDL's probing would print its own complaints before failing.
bool NoDisplayNamed(std::string& error) {
#ifdef __linux__
    const auto unset = [](const char* name) {
        // A variable set to an empty string counts as unset.
        const char* value = std::getenv(name);
        return value == nullptr || *value == '\0';
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return true;
    }
#endif
    (void)error;
    return false;
}

// The library, loaded by the window's Open before any other call here.
const SdlLibrary& Sdl() {
    const SdlLibrary* sdl = SdlLibrary::Load();
    assert(sdl != nullptr && "an SDL call before a window was opened");
    return *sdl;
}

bool IsDisplaylessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

Window::~Window() {
    Close();
}

bool Window::Open(const WindowSettings& settings, std::string& error) {
    if (current) {
        error = "a window is already open";
        return false;
    }
    if (std::string problem; SdlLibrary::Load(problem) == nullptr) {
        error = "cannot load SDL: " + problem;
        return false;
    }
    const SdlLibrary& sdl = Sdl();
    sdl.LogSetOutputFunction(RouteSdlLog, nullptr);
    if (!settings.offscreen && NoDisplayNamed(error)) {
        return false;
    }
    if (settings.offscreen) {
        // Override priority makes this win over an SDL_VIDEODRIVER set in the environment.
        sdl.SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        sdl.ResetHint(SDL_HINT_VIDEODRIVER); // back to SDL_VIDEODRIVER from the environment, if any
    }
    // From here on a failure has to shut the subsystem down: directly while there is no window,
    // through Close once there is one.
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a display: ") + sdl.GetError();
        return false;
    }
    // With no display SDL may fall back on a driver that shows nothing; a window there is no window.
    const char* driver = sdl.GetCurrentVideoDriver();
    if (!settings.offscreen && IsDisplaylessDriver(driver)) {
        error = std::string("no display to open a window on (video driver: ") + driver + ")";
        sdl.QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }

    // Attributes outlive a window and are read when the next one is created, so they are reset and
    // set before CreateWindow.
    sdl.GL_ResetAttributes();
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl.GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window = sdl.CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.width, settings.height, flags);
    if (!window) {
        error = std::string("cannot create the window: ") + sdl.GetError();
        // Close would not do this, as it quits the subsystem only when there is a window to
        // destroy.
        sdl.QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context = sdl.GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + sdl.GetError();
        Close();
        return false;
    }
    // Asks the context that GL_CreateContext has just made current; epoxy gives the version as ten
    // times the major plus the minor, so 3.0 is 30.
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        error = "the GL context is not OpenGL ES 3.0 or later";
        Close();
        return false;
    }
    sdl.GL_SetSwapInterval(0);
    if (settings.resizable) {
        // a player's window; a fixed one (a screenshot's) keeps the size asked for, however small
        sdl.SetWindowMinimumSize(window, 270, 480);
    }
    KeepLoadedLibrariesUnderLeakCheck(); // the GL driver's, now loaded with the context
    isOffscreen = settings.offscreen;
    tallestAspect = settings.tallestAspect;
    widestAspect = settings.widestAspect;
    // A window opened again after a quit starts without the old request; a RequestQuit made before
    // Open is lost too.
    quit = false;
    current = this;
    // Needs the aspect limits copied above, as the letter-boxing reads them.
    UpdateSize();
    Log::Info("Window {}x{} pixels on {}: {} ({})", pixelsWide, pixelsHigh, driver,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// Goes in reverse order of Open: context, window, subsystem. Each handle is nulled once freed, so
// a second call, such as the destructor's after an explicit Close, does nothing.
void Window::Close() {
    if (context) {
        Sdl().GL_DeleteContext(context);
        context = nullptr;
    }
    if (window) {
        Sdl().DestroyWindow(window);
        window = nullptr;
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A window that never opened must not clear the pointer of the one that did when it is
    // destroyed.
    if (current == this) {
        current = nullptr;
    }
}

void Window::Present() {
    if (window) {
        Sdl().GL_SwapWindow(window);
    }
}

void Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        // Only sets the flag; the window stays open until its owner calls Close.
        quit = true;
    } else if (event.type == SDL_WINDOWEVENT && Sdl().GetWindowFromID(event.window.windowID) == window) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            quit = true;
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            UpdateSize();
        }
    }
}

void Window::UpdateSize() {
    int pointsWide = 0;
    int pointsHigh = 0;
    Sdl().GetWindowSize(window, &pointsWide, &pointsHigh);
    Sdl().GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
    // A window 540 points wide with a drawable of 1080 pixels gives 2; the cast keeps a ratio such
    // as 1.5 from being cut to 1.
    pixelsPerPoint = pointsWide > 0 ? static_cast<float>(pixelsWide) / pointsWide : 1.0f;
    drawnIn = Letterbox(pixelsWide, pixelsHigh, tallestAspect, widestAspect);
    Screen::SetSize(drawnIn.width, drawnIn.height, pixelsPerPoint);
    Screen::SetOrigin(drawnIn.x, drawnIn.y);
}

void Window::ToggleFullscreen() {
    if (window == nullptr || isOffscreen) {
        return;
    }
    // Flags of 0 bring the window back; the desktop mode keeps the display's own resolution.
    if (Sdl().SetWindowFullscreen(window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning("Window: cannot change to or from full screen: {}", Sdl().GetError());
        return;
    }
    UpdateSize(); // SDL reports the new size too; the frame drawn before that already fits
}

bool Window::fullscreen() const {
    // The desktop constant includes the plain full-screen bit, so a nonzero result covers both of
    // SDL's full-screen modes.
    return window != nullptr && (Sdl().GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

} // namespace engine
