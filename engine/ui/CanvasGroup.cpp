/*
 * Limits opacity when it is set, so readers of alpha() needn't.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    opacity = std::clamp(value, 0.0f, 1.0f);
}

} // namespace engine
