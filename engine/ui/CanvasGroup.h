#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Fades a UI object and everything below it at once, and can switch off presses on all of it.
class CanvasGroup : public Component {
public:
    // Opacity multiplied into every UI element below, 0..1; values outside are clamped.
    float alpha() const { return opacity; }
    void SetAlpha(float value);

    bool interactable = true;   // buttons below can be pressed
    bool blocksRaycasts = true; // elements below are hit by the UI ray cast

private:
    float opacity = 1.0f;
};

} // namespace engine
