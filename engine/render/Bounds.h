#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box given by its corners; empty until a point is added.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    // Grows the box to hold the point.
    void Encapsulate(const glm::vec3& point) {
        min = empty ? point : glm::min(min, point);
        max = empty ? point : glm::max(max, point);
        empty = false;
    }
    bool Contains(const glm::vec3& point) const {
        return !empty && glm::all(glm::greaterThanEqual(point, min)) &&
               glm::all(glm::lessThanEqual(point, max));
    }
};

} // namespace engine
