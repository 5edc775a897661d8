#include "engine/ui/UiElement.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace engine {

glm::vec2 UiElement::ToScreen(glm::vec2 local) const {
    return glm::vec2(screenFromLocal * glm::vec3(local, 1.0f));
}

bool UiElement::Contains(glm::vec2 screenPoint) const {
    if (std::abs(glm::determinant(screenFromLocal)) < 1e-9f) {
        return false; // scaled to nothing
    }
    const glm::vec2 local(glm::inverse(screenFromLocal) * glm::vec3(screenPoint, 1.0f));
    return rect.Contains(local);
}

glm::vec2 UiElement::PixelsPerUnit() const {
    return {glm::length(glm::vec2(screenFromLocal[0])), glm::length(glm::vec2(screenFromLocal[1]))};
}

UiQuad UiElement::Quad(const UiRect& local) const {
    // The quad is the rectangle at its scale around the pivot, then turned around the pivot: this is
    // exact as long as no parent stretches a turned child unevenly (which the UI never needs).
    const glm::vec2 pivot = ToScreen({0.0f, 0.0f});
    const glm::vec2 scale = PixelsPerUnit();
    UiQuad quad;
    quad.min = pivot + local.min * scale;
    quad.max = pivot + local.max * scale;
    quad.rotationPivot = pivot;
    const glm::vec2 xAxis(screenFromLocal[0]);
    quad.rotation = glm::degrees(std::atan2(xAxis.y, xAxis.x));
    return quad;
}

} // namespace engine
