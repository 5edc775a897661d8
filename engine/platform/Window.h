#pragma once

#include "engine/platform/Letterbox.h"

#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Curbside";
    int width = 540;  // points; a high-DPI display gives more pixels
    int height = 960; // points
    bool resizable = true;
    // The narrowest and widest shapes (width / height) the game is drawn in; a window outside them
    // letter-boxes it: portrait, from a tall phone's to the default window's.
    float tallestAspect = 9.0f / 21.0f;
    float widestAspect = 540.0f / 960.0f;
    // Draw without a display: SDL's offscreen driver with software GL, for screenshots and tests.
    bool offscreen = false;
};

// The game's window and its OpenGL ES 3.0 context (vsync off; the frame loop paces itself).
// Keeps Screen at the drawable size in pixels and routes SDL's log into the engine log.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current; false with a one-line reason when no display
    // or no GLES 3.0 context can be had.
    bool Open(const WindowSettings& settings, std::string& error);
    void Close();
    bool isOpen() const { return window != nullptr; }
    bool offscreen() const { return isOffscreen; }

    // Shows the frame drawn since the last call.
    void Present();
    // Window events (close, resize) as the input source reads them from SDL's queue.
    void HandleEvent(const SDL_Event& event);
    // The user asked to close the window (or the process was asked to stop).
    bool quitRequested() const { return quit; }
    void RequestQuit() { quit = true; }

    // Drawable size in pixels, the bars of a letter-boxed window included.
    int pixelWidth() const { return pixelsWide; }
    int pixelHeight() const { return pixelsHigh; }
    // The part of the drawable the game is drawn in, as also given to Screen.
    const Viewport& viewport() const { return drawnIn; }
    // Between a window and the whole screen (F11); the game goes on, laid out again for the new size.
    void ToggleFullscreen();
    bool fullscreen() const;
    // Pixels per window point.
    float dpiScale() const { return pixelsPerPoint; }
    SDL_Window* handle() const { return window; }

    // The window that is open, or null. SDL allows one video subsystem, so there is one at a time: the
    // pointer is what refuses a second Open, and Close clears it.
    static Window* Current() { return current; }

private:
    void UpdateSize();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool isOffscreen = false;
    bool quit = false;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    float pixelsPerPoint = 1.0f;
    float tallestAspect = 9.0f / 21.0f;
    float widestAspect = 540.0f / 960.0f;
    Viewport drawnIn;
    static inline Window* current = nullptr;
};

} // namespace engine
