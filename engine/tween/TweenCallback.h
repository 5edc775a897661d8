#pragma once

#include "engine/core/InlineFunction.h"

namespace engine {

// What a tween or sequence calls back: captures of a few pointers or handles live inside the tween's
// record, so starting a tween with a callback does not allocate.
using TweenCallback = InlineFunction<void()>;

} // namespace engine
