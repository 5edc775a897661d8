#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle of the UI: corners in canvas units (or pixels where said), y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Edges included.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    UiRect Offset(glm::vec2 by) const { return {min + by, max + by}; }
};

} // namespace engine
