/*
 * Waits for, times and runs frames until the window is asked to quit, then logs their summary.
 */
#include "engine/platform/MainLoop.h"

#include "engine/platform/FramePacer.h"
#include "engine/platform/FrameTimeHistogram.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"

#include <memory>

namespace engine {

void MainLoop::Run(Window& window, std::function<void(float seconds)> frame) {
    FramePacer pacer;
    auto frameTimes = std::make_unique<FrameTimeHistogram>();
    // Checked only between frames, so a quit requested inside frame still presents that frame.
    while (!window.quitRequested()) {
        const float seconds = pacer.WaitForNextFrame();
        frameTimes->Add(seconds);
        frame(seconds);
        window.Present();
    }
    Log::Info("Frame times over {}", frameTimes->Summary());
}

} // namespace engine
