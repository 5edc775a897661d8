#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {

class Button;
class RectTransform;

// Horizontal pages with snapping: the content's children are pages of one page width side by side, the
// first at x = 0; the slider moves the content so that one page stands in view. A finger pressed on the
// swipe area drags the pages along; released past a fraction of a page it snaps to the next page that
// way, else back.
class PageSlider : public Component {
public:
    RectTransform* content = nullptr;
    Button* swipeArea = nullptr; // where a swipe starts (behind the pages' own buttons); unset: no swipes
    float pageWidth = 1080.0f;   // canvas units between two pages
    int pageCount = 1;
    float slideSeconds = 0.25f; // real time of one change of page
    float swipeShare = 0.15f;   // of a page width: a shorter swipe snaps back
    // A change of page has ended: the page before and the page now in view.
    std::function<void(int from, int to)> onPageChanged;

    // Moves to the page (clamped to the pages there are), sliding unless `animate` is false; a change that
    // is still sliding is replaced.
    void SetPage(int index, bool animate = true);
    int currentPage() const { return page; }

    bool IsSwiping() const { return swiping; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Place(float x);
    // Canvas units of a swipe so far: the pointer's way since the press.
    float Swiped() const;
    void EndSwipe();

    int page = 0;
    TweenHandle slide;
    bool swiping = false;
    float swipeFrom = 0.0f; // pointer x at the press, pixels
    int pressListener = -1;
    int releaseListener = -1;
};

} // namespace engine
