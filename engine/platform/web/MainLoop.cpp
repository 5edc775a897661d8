#include "engine/platform/MainLoop.h"

#include "engine/platform/Window.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

struct Loop {
    Window* window = nullptr;
    std::function<void(float)> frame;
    double previousMs = 0.0; // the browser's clock at the previous frame; 0 before the first
};

void RunFrame(void* argument) {
    Loop& loop = *static_cast<Loop*>(argument);
    const double nowMs = emscripten_get_now();
    const float seconds =
        loop.previousMs > 0.0 ? static_cast<float>((nowMs - loop.previousMs) / 1000.0) : 1.0f / 60.0f;
    loop.previousMs = nowMs;
    loop.frame(seconds);
    loop.window->Present();
}

} // namespace

void MainLoop::Run(Window& window, std::function<void(float seconds)> frame) {
    // kept for the page's life: the browser calls RunFrame after main has handed it control
    static Loop loop;
    loop.window = &window;
    loop.frame = std::move(frame);
    // 0: one frame per display refresh; true: main's stack (the session, the window) stays as it is
    emscripten_set_main_loop_arg(RunFrame, &loop, 0, true);
}

} // namespace engine
