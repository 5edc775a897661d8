/*
 * Turns an image's settings into one quad for the draw list, multiplying its tint by the caller's
 * factor.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiElement.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float value) {
    fill = std::clamp(value, 0.0f, 1.0f);
}

void Image::AppendQuads(const UiElement& element, const glm::vec4& factor, UiDrawList& list) const {
    UiQuad quad = element.Quad(element.rect);
    quad.color = color() * factor;
    quad.texture = sprite.texture;
    quad.uv = sprite.uv;
    // From canvas units to pixels: 8 units at 2 pixels per unit give 16.
    quad.cornerRadius = cornerRadius * element.PixelsPerUnit().y;
    quad.fill = fillMethod;
    quad.fillAmount = fill;
    quad.fillClockwise = fillClockwise;
    list.quads.push_back(quad);
}

} // namespace engine
