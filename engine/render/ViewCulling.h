#pragma once

#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

namespace engine {

// True when no part of the box (in its own space) can show: all eight corners, taken to GL clip space by
// `toClip`, lie beyond the same side of the view volume. An empty box never shows. Conservative: a box
// across a corner of the view may be kept though it shows nothing.
bool IsOutsideView(const Bounds& bounds, const glm::mat4& toClip);

} // namespace engine
