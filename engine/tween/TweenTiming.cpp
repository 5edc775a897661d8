/*
 * Works out a tween's whole length: infinite when endless, unless its loops take no time.
 */
#include "engine/tween/TweenTiming.h"

#include <limits>

namespace engine {

double TweenTiming::Length() const {
    if (IsEndless()) {
        return duration > 0.0f ? std::numeric_limits<double>::infinity() : delay;
    }
    return delay + static_cast<double>(duration) * loops;
}

} // namespace engine
