#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

namespace engine {

// Where a rect sits in its parent once laid out: its pivot in the parent's local units and its own
// rectangle around that pivot.
struct RectPlacement {
    glm::vec2 localPosition{0.0f};
    UiRect rect;
};

// Where a UI element sits in its parent's rectangle: anchors (fractions of the parent's rectangle),
// a pivot (fraction of its own rectangle), a size added to the anchors' span, and the pivot's offset
// from the anchors. The object's local position is the placed pivot, so moving the transform moves
// the element and the anchored position follows from it.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f}; // canvas units added to the anchors' span

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // Offset of the element's pivot from its anchors, in canvas units.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& value);

    // The element's rectangle around its pivot, as last laid out.
    const UiRect& rect() const { return placed; }

    // Places the element in its parent's rectangle (local units of the parent), keeping its anchored
    // position, and moves the transform to the placed pivot.
    RectPlacement Sync(const UiRect& parentRect);

private:
    glm::vec2 anchorReference{0.0f}; // the anchors' point under the pivot in the parent, last layout
    UiRect placed;
};

} // namespace engine
