#include "engine/ui/PageSlider.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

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

void PageSlider::OnDestroy() {
    slide.Kill();
}

} // namespace engine
