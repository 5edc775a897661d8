/*
 * Walks the active canvases and their elements backwards, from the last drawn to the first, and
 * collects each element under the point that has a usable graphic. Every canvas is laid out first,
 * so hits are tested against current rectangles.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// The first graphic that qualifies stands for the whole element, so an object gives at most one
// hit.
Graphic* RaycastTargetOf(const std::vector<Graphic*>& graphics) {
    for (Graphic* graphic : graphics) {
        if (graphic->raycastTarget && graphic->isActiveAndEnabled()) {
            return graphic;
        }
    }
    return nullptr;
}

} // namespace

std::vector<UiRaycastHit> UiRaycaster::Raycast(glm::vec2 screenPoint) {
    std::vector<UiRaycastHit> results;
    Raycast(screenPoint, results);
    return results;
}

void UiRaycaster::Raycast(glm::vec2 screenPoint, std::vector<UiRaycastHit>& results) {
    results.clear();
    static std::vector<Canvas*> canvases; // kept for its capacity; a raycast runs on one thread
    Canvas::ActiveCanvases(canvases);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<UiElement>& elements = (*canvas)->LayOut();
        for (size_t i = elements.size(); i-- > 0;) {
            const UiElement& element = elements[i];
            if (!element.blocksRaycasts) {
                continue;
            }
            // The index is shared: graphicsAt(i) belongs to elements[i], so both must come from
            // the same layout.
            Graphic* target = RaycastTargetOf((*canvas)->graphicsAt(i));
            if (target && element.Contains(screenPoint)) {
                results.push_back({element.object, element.object->tag, target, *canvas});
            }
        }
    }
}

} // namespace engine
