#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace engine {

// Where a UI element sits in its parent's rectangle.
class RectTransform : public Component {
public:
    // Offset of the element's pivot from its anchor, in UI pixels.
    glm::vec2 anchoredPosition() const { return anchored; }
    void SetAnchoredPosition(const glm::vec2& value) { anchored = value; }

private:
    glm::vec2 anchored{0.0f};
};

} // namespace engine
