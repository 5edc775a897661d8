#pragma once

#include <functional>

namespace engine {

class Window;

// Runs a window's frame loop: each frame calls `frame` with the real seconds since the previous one (one
// frame period the first time), then shows what it drew. On a desktop the loop paces itself at 60 frames a
// second and returns once the window is asked to close; in a browser the page calls one frame per
// display refresh and Run never returns (the page runs the game until it is closed).
class MainLoop {
public:
    static void Run(Window& window, std::function<void(float seconds)> frame);
};

} // namespace engine
