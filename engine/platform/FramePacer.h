#pragma once

#include <chrono>

namespace engine {

// Paces a windowed frame loop: waits out the rest of each frame period and measures the real time
// each frame took. The one place a windowed run reads the wall clock; headless runs never use it.
class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0);

    // Sleeps until one frame period has passed since the previous call, then returns the real seconds
    // since that call (one frame period on the first call). A loop that fell behind starts afresh
    // instead of rushing frames to catch up.
    float WaitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period;
    Clock::time_point deadline{};
    Clock::time_point previous{};
};

} // namespace engine
