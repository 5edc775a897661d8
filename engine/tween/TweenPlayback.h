#pragma once

#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenTiming.h"

#include <cstdint>

namespace engine {

// The play state and callbacks that tweens and sequences share; owned by the tween manager.
struct TweenPlayback {
    // The elapsed time of a tween in a sequence that the sequence has not reached (again) yet.
    static constexpr double kNotReached = -1.0;

    TweenTiming timing;
    double elapsed = 0.0;     // seconds since creation, delay included; in a sequence, seconds since its slot
    int64_t createdFrame = 0; // frame count at creation: the first frame only starts it
    uint32_t index = 0;       // the slot in the manager's pool
    uint32_t generation = 0;  // changes each time the slot is reused, so old handles miss
    bool alive = false;       // in use and neither finished nor killed
    bool started = false;     // the delay is over and the start values are taken
    int loopsDone = 0;        // loops completed as of the last play
    bool endReached = false;  // the last play reached the end of the last loop
    bool paused = false;
    bool ignoreTimeScale = false;   // advances in real time
    bool nested = false;            // played by a sequence, not by the manager itself
    bool busy = false;              // being advanced right now
    bool completeRequested = false; // Complete was asked for while busy
    const void* target = nullptr;   // what kill-by-target finds it by

    TweenCallback onStart;        // the first time it starts, after the delay
    TweenCallback onUpdate;       // each time it writes its value
    TweenCallback onStepComplete; // at the end of each loop
    TweenCallback onComplete;     // at the end of the last loop
    TweenCallback onKill;         // when it goes, completed or killed
};

} // namespace engine
