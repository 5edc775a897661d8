#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiElement.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Graphic;
struct CanvasParts;
struct UiDrawList;

// The root of a screen overlay UI. Its children are laid out in canvas units: a phone reference
// resolution scaled to the screen, matching width and height in equal parts by default (as the
// logarithmic mean of the two ratios), so a layout made for 1080 × 1920 fits any portrait screen.
// The canvas object's transform is kept at the screen's origin with the scale factor, so the world
// position of every UI object is its pivot in screen pixels. Put the canvas on a root object.
class Canvas : public Component {
public:
    // Over the whole screen, or standing in the world: a world-space canvas is a rectangle of `worldSize`
    // canvas units centred on the screen point at which `worldCamera` sees its object; it follows its
    // object around and draws nothing without a camera.
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    glm::vec2 referenceResolution{1080.0f, 1920.0f}; // canvas units the layout is made for
    float matchWidthOrHeight = 0.5f;                 // 0 scales by width alone, 1 by height alone
    int sortingOrder = 0;                            // higher is drawn later, on top, and hit first
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;       // the camera a world-space canvas is seen through (its event camera)
    glm::vec2 worldSize{200.0f, 100.0f}; // a world-space canvas's rectangle, canvas units

    // Screen pixels per canvas unit at the current screen size.
    float scaleFactor() const;
    // The whole screen in canvas units (a world-space canvas: worldSize).
    glm::vec2 size() const;

    // Lays out this canvas's active objects in drawing order (hierarchy order, parents first) and moves
    // their transforms to match. A child object with a canvas of its own is left to that canvas.
    const std::vector<UiElement>& LayOut();
    // The elements of the last LayOut.
    const std::vector<UiElement>& elements() const { return laidOut; }
    // The graphics (images, texts) on the object of elements()[index], in component order, enabled or
    // not; good until the next LayOut.
    const std::vector<Graphic*>& graphicsAt(size_t index) const;
    // Appends the quads of the last LayOut, back to front.
    void AppendQuads(UiDrawList& list) const;

    // Every active canvas, back to front: by sorting order, then in the order they became active.
    static std::vector<Canvas*> ActiveCanvases();
    // The same into the caller's list.
    static void ActiveCanvases(std::vector<Canvas*>& canvases);
    // Lays out every active canvas and fills the list with their quads, back to front.
    static void BuildDrawList(UiDrawList& list);
    // Lays out every active canvas, back to front, and makes no quads: for runs where nothing draws.
    static void LayOutAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The whole screen (or the world-space rectangle) in canvas units at that scale.
    glm::vec2 SizeAt(float scale) const;
    // Lays out the canvas's own object, `origin` being the screen pixel of its lower left corner, and
    // everything below it. Each object is laid out again only when its own inputs or its parent's layout
    // changed; otherwise its last layout is kept.
    void VisitRoot(glm::vec2 origin, float scale, glm::vec2 rootSize);
    void Visit(GameObject& object, const CanvasParts& parent);
    void LayOutElement(GameObject& object, const CanvasParts& parent, CanvasParts& parts);
    static void ApplyGroup(const CanvasParts& parts, UiElement& element);
    // The parts at that place in the layout before, if any.
    CanvasParts* GuessAt(size_t index) const;
    // Adds the object's layout to the list and visits its children.
    void Enlist(GameObject& object, CanvasParts& parts);
    void PrepareGraphics() const;

    std::vector<UiElement> laidOut;
    std::vector<CanvasParts*> laidOutParts; // of each laid out element
    std::vector<CanvasParts*> lastParts;    // the laid out parts of the layout before
    uint64_t lastPartsForgettings = 0;      // the parts cache's forgettings when lastParts was made
    uint64_t activation = 0;                // when it became active, for equal sorting orders
};

} // namespace engine
