/*
 * Makes and dresses the objects that screens are built from. Element and Inset create an object
 * with its rectangle; Panel, Fill, Picture and Label add a graphic to an object that already
 * exists; RoundButton joins both steps. The helpers return references, so a caller can go on
 * adjusting what it got.
 */
#include "content/UiParts.h"

#include "content/UiSprites.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonAnim.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui_parts {

engine::GameObject& Element(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                            const Place& place) {
    engine::GameObject& object = scene.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With both anchors on one point there is no span to stretch over, so sizeDelta is the whole
    // size and the position is an offset from that point.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.sizeDelta = place.size;
    rect.SetAnchoredPosition(place.position);
    return object;
}

engine::GameObject& Element(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return Element(scene, name, parent, Place{anchor, position, size});
}

engine::GameObject& Inset(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                          float margin) {
    engine::GameObject& object = scene.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Here sizeDelta is added to the parent's size: a margin of 20 gives -40 on each axis, so a
    // parent 1080 wide yields 1040, 20 less on either side.
    rect.sizeDelta = {-2.0f * margin, -2.0f * margin};
    return object;
}

// Adds a new Image on each call rather than changing one already there, so use it once per object.
engine::Image& Panel(engine::GameObject& object, glm::vec4 color, float radius, bool takesPresses) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.cornerRadius = radius;
    image.raycastTarget = takesPresses;
    return image;
}

engine::Image& Fill(engine::GameObject& object, glm::vec4 color, float cornerRadius) {
    return Panel(object, color, cornerRadius, false);
}

engine::Image& Picture(engine::GameObject& object, const std::string& sprite, glm::vec4 color) {
    engine::Image& image = Fill(object, color);
    image.sprite = UiSprite(sprite);
    return image;
}

engine::Text& Label(engine::GameObject& object, const std::string& text, float size, glm::vec4 color,
                    engine::FontStyle style, bool wrap) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.fontStyle = style;
    label.SetColor(color);
    // Text lets presses through, so a label over a button's face does not take them from the
    // button.
    label.raycastTarget = false;
    label.wrap = wrap;
    return label;
}

// The shadow is a sibling made before the face, 10 units lower: a face at y 110 has its shadow at
// y 100. It is not a child, so moving or hiding the returned button leaves the shadow as it was;
// hide their parent to hide both.
engine::Button& RoundButton(engine::Scene& scene, const char* name, engine::GameObject& parent,
                            const Place& place, glm::vec4 color, float radius) {
    engine::GameObject& shadow = Element(
        scene, "Shadow", parent, {place.anchor, place.position + glm::vec2(0.0f, -10.0f), place.size});
    Panel(shadow, kShadow, radius, false);
    engine::GameObject& object = Element(scene, name, parent, place);
    // The face keeps the default of taking presses while the shadow refuses them, so the strip of
    // shadow showing below is not part of the button.
    Panel(object, color, radius);
    object.AddComponent<engine::ButtonAnim>();
    return object.AddComponent<engine::Button>();
}

} // namespace ui_parts
