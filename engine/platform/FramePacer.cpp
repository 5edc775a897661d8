/*
 * Sleeps until a deadline that advances by whole periods, so one late wake-up does not shift the
 * frames after it, and returns the measured time between wake-ups.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : period(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {
}

float FramePacer::WaitForNextFrame() {
    // A zero time point marks the first call.
    if (previous == Clock::time_point{}) {
        previous = Clock::now();
        deadline = previous + period;
        return std::chrono::duration<float>(period).count();
    }
    std::this_thread::sleep_until(deadline);
    const Clock::time_point now = Clock::now();
    const float elapsed = std::chrono::duration<float>(now - previous).count();
    previous = now;
    deadline += period;
    // More than a period late: the missed deadlines are dropped.
    if (deadline < now) {
        deadline = now + period;
    }
    return elapsed;
}

} // namespace engine
