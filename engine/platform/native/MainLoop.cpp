#include "engine/platform/MainLoop.h"

#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"

namespace engine {

void MainLoop::Run(Window& window, std::function<void(float seconds)> frame) {
    FramePacer pacer;
    while (!window.quitRequested()) {
        frame(pacer.WaitForNextFrame());
        window.Present();
    }
}

} // namespace engine
