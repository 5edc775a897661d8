/*
 * Lays an element out in its parent's rectangle while its offset from the anchors stays the same.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Transform.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - anchorReference;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
    const float depth = transform().localPosition().z;
    transform().SetLocalPosition(glm::vec3(anchorReference + value, depth));
}

RectPlacement RectTransform::Sync(const UiRect& parentRect) {
    // Read before anchorReference changes, because it is derived from it.
    const glm::vec2 anchored = anchoredPosition();
    const glm::vec2 spanMin = parentRect.min + parentRect.size() * anchorMin;
    const glm::vec2 spanMax = parentRect.min + parentRect.size() * anchorMax;
    const glm::vec2 size = spanMax - spanMin + sizeDelta;
    // A parent from -200 to 200, anchors 0 and 1 and a sizeDelta of -20 give size 380; pivot 0.5
    // puts the reference at 0.
    anchorReference = spanMin + (spanMax - spanMin) * pivot;
    placed = {-size * pivot, size * (glm::vec2(1.0f) - pivot)};
    SetAnchoredPosition(anchored);
    return {anchorReference + anchored, placed};
}

} // namespace engine
