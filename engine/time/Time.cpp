/*
 * Advances real and scaled game time once per frame; game time also fills an accumulator that
 * TakeFixedStep drains one step per call until it returns false.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    ++frames;
    realDelta = realSeconds;
    realTime += realSeconds;
    gameTimeBefore = gameTime;
    fixedAccumulatorBefore = fixedAccumulator;
    gameDelta = std::min(realSeconds, kMaximumDeltaTime) * scale;
    gameTime += gameDelta;
    fixedAccumulator += gameDelta;
}

// Call before the frame's TakeFixedStep calls: restoring the accumulator afterwards would hand out
// steps already taken.
void Time::HoldGameTime() {
    gameTime = gameTimeBefore;
    fixedAccumulator = fixedAccumulatorBefore;
    gameDelta = 0.0f;
}

bool Time::TakeFixedStep() {
    // A small tolerance keeps float rounding from skipping a step that is due.
    if (fixedAccumulator + 1e-7 < kFixedDeltaTime) {
        return false;
    }
    fixedAccumulator -= kFixedDeltaTime;
    fixedClock += kFixedDeltaTime;
    return true;
}

} // namespace engine
