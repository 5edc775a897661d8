#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {

class RectTransform;

// Horizontal pages with snapping: the content's children are pages of one page width side by side, the
// first at x = 0; the slider moves the content so that one page stands in view.
class PageSlider : public Component {
public:
    RectTransform* content = nullptr;
    float pageWidth = 1080.0f; // canvas units between two pages
    int pageCount = 1;
    float slideSeconds = 0.25f; // real time of one change of page
    // A change of page has ended: the page before and the page now in view.
    std::function<void(int from, int to)> onPageChanged;

    // Moves to the page (clamped to the pages there are), sliding unless `animate` is false; a change that
    // is still sliding is replaced.
    void SetPage(int index, bool animate = true);
    int currentPage() const { return page; }

protected:
    void OnDestroy() override;

private:
    void Place(float x);

    int page = 0;
    TweenHandle slide;
};

} // namespace engine
