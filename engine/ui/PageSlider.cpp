/*
 * Moves a row of pages by the content's anchored x, with page n in view at -n page widths. A press
 * on the swipe area stops any slide, Update then follows the pointer, and the release settles on a
 * page through SetPage.
 */
#include "engine/ui/PageSlider.h"

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

// page takes the new value at once, while onPageChanged waits for the slide to end. A snap back
// also reports, with both pages equal; without content nothing is reported.
void PageSlider::SetPage(int index, bool animate) {
    const int from = page;
    page = std::clamp(index, 0, std::max(0, pageCount - 1));
    slide.Kill();
    if (content == nullptr) {
        return;
    }
    const float target = -pageWidth * static_cast<float>(page);
    if (!animate || slideSeconds <= 0.0f) {
        Place(target);
        if (onPageChanged) {
            onPageChanged(from, page);
        }
        return;
    }
    const int to = page;
    // The completion callback holds this, so OnDestroy has to kill the slide.
    slide = Tweens::AnchorMoveAxis(*content, Axis::X, target, slideSeconds)
                .SetEase(Ease::OutSine)
                .SetIgnoreTimeScale()
                .OnComplete([this, from, to] {
                    if (onPageChanged) {
                        onPageChanged(from, to);
                    }
                });
}

void PageSlider::Place(float x) {
    content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

void PageSlider::Awake() {
    if (swipeArea == nullptr) {
        return;
    }
    pressListener = swipeArea->onPress.AddListener([this] {
        slide.Kill();
        swiping = true;
        swipeFrom = Runtime::Current().input().PointerPosition().x;
    });
    releaseListener = swipeArea->onRelease.AddListener([this] { EndSwipe(); });
}

void PageSlider::OnDestroy() {
    slide.Kill();
    if (swipeArea != nullptr && pressListener >= 0) {
        swipeArea->onPress.RemoveListener(pressListener);
        swipeArea->onRelease.RemoveListener(releaseListener);
    }
}

// Pixels divided by the canvas scale: 300 pixels at scale 2 are 150 units.
float PageSlider::Swiped() const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    return (Runtime::Current().input().PointerPosition().x - swipeFrom) / scale;
}

void PageSlider::Update() {
    if (swiping && content != nullptr) {
        Place(-pageWidth * static_cast<float>(page) + Swiped());
    }
}

void PageSlider::EndSwipe() {
    if (!swiping) {
        return;
    }
    // Cleared before SetPage, or Update would keep overwriting the slide.
    swiping = false;
    const float swiped = Swiped();
    // With the default width and share this is 162 units: -200 goes on a page, 100 snaps back.
    const float enough = swipeShare * pageWidth;
    // a swipe to the left brings the next page in from the right
    SetPage(swiped < -enough ? page + 1 : swiped > enough ? page - 1 : page);
}

} // namespace engine
