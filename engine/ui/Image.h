#pragma once

#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace engine {

// A UI picture: its tint and how much of it is shown. Drawing belongs to the UI toolkit.
class Image : public Component {
public:
    // Tint, RGBA 0..1; alpha 0 is invisible.
    glm::vec4 color() const { return tint; }
    void SetColor(const glm::vec4& value) { tint = value; }
    // Share of the picture shown, 0..1 (1 shows all of it); values outside are clamped.
    float fillAmount() const { return fill; }
    void SetFillAmount(float value);

private:
    glm::vec4 tint{1.0f};
    float fill = 1.0f;
};

} // namespace engine
