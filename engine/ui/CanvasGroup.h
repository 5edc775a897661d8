#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Fades a UI object and everything below it at once.
class CanvasGroup : public Component {
public:
    // Opacity multiplied into every UI element below, 0..1; values outside are clamped.
    float alpha() const { return opacity; }
    void SetAlpha(float value);

private:
    float opacity = 1.0f;
};

} // namespace engine
