#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One UI element under a screen point.
struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    std::string tag; // the object's tag
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// Finds the UI elements under a screen point, as the player sees them: top-most first (later canvases
// and later objects in the hierarchy are on top). Only active graphics with raycastTarget set count,
// and nothing below a canvas group that does not block ray casts.
class UiRaycaster {
public:
    // Screen point in pixels, origin at the bottom left (as the pointer's position).
    static std::vector<UiRaycastHit> Raycast(glm::vec2 screenPoint);
    // The same into a list that is cleared first, so that a caller can keep reusing one.
    static void Raycast(glm::vec2 screenPoint, std::vector<UiRaycastHit>& results);
};

} // namespace engine
