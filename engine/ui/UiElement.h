#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRect.h"

#include <glm/mat3x3.hpp>

namespace engine {

class Canvas;
class GameObject;

// A UI object as its canvas laid it out this frame: where its rectangle is on the screen and what the
// canvas groups above it allow. Local coordinates are canvas units with the origin at the pivot.
struct UiElement {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    glm::mat3 screenFromLocal{1.0f}; // local point (x, y, 1) to screen pixels
    UiRect rect;                     // local
    float alpha = 1.0f;              // product of the canvas groups above and on it
    bool interactable = true;        // every canvas group above allows interaction
    bool blocksRaycasts = true;      // every canvas group above takes ray casts

    // Screen pixel of a local point.
    glm::vec2 ToScreen(glm::vec2 local) const;
    // Whether the screen point falls in the rectangle (turned and scaled as drawn).
    bool Contains(glm::vec2 screenPoint) const;
    // A quad over part of the rectangle, placed, scaled and turned as the element is (no tint set).
    UiQuad Quad(const UiRect& local) const;
    // Screen pixels per local unit along the element's own x and y.
    glm::vec2 PixelsPerUnit() const;
};

} // namespace engine
