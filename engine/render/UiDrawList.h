#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Texture;

// How an image is partly drawn when its fill amount is below 1.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// One textured, tinted rectangle of the UI, in screen pixels with the origin at the bottom left.
// The UI builds these each frame in drawing order; the renderer draws them over the 3D scene.
struct UiQuad {
    glm::vec2 min{0.0f};              // bottom-left corner, pixels
    glm::vec2 max{0.0f};              // top-right corner, pixels
    glm::vec4 color{1.0f};            // tint, alpha included (canvas group alpha already applied)
    const Texture* texture = nullptr; // null draws the tint alone
    glm::vec4 uv{0, 0, 1, 1};         // u0, v0, u1, v1 in the texture
    float cornerRadius = 0.0f;        // pixels; rounded rectangle when above 0
    glm::vec2 rotationPivot{0.0f};    // pixels, around which `rotation` turns the quad
    float rotation = 0.0f;            // degrees, counter-clockwise
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;                  // 0..1 of the fill method
    bool fillClockwise = true;                // radial fills
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f}; // x0, y0, x1, y1: pixels outside are not drawn
};

// Everything the UI draws in one frame.
struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

} // namespace engine
