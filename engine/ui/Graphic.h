#pragma once

#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace engine {

struct UiDrawList;
struct UiElement;

// A UI component that draws into its object's rectangle (an image, a text) and can be hit by the UI
// ray cast.
class Graphic : public Component {
public:
    // Tint, RGBA 0..1; alpha 0 is invisible (but still hit by ray casts).
    glm::vec4 color() const { return tint; }
    void SetColor(const glm::vec4& value) { tint = value; }
    // Hit by the UI ray cast (and so blocks presses from reaching the game).
    bool raycastTarget = true;

    // Gets ready what drawing needs for the element as laid out (text lines, glyphs).
    virtual void Prepare(const UiElement& element) {}
    // Appends this graphic's quads; factor multiplies its colour (canvas group alpha, disabled look).
    virtual void AppendQuads(const UiElement& element, const glm::vec4& factor, UiDrawList& list) const = 0;

private:
    glm::vec4 tint{1.0f};
};

} // namespace engine
