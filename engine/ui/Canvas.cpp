#include "engine/ui/Canvas.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t activations = 0;

// The 2D part of a transform: move, then turn about z, then scale, as Transform does in 3D.
glm::mat3 Affine(glm::vec2 offset, float degrees, glm::vec2 scale) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0.0f), glm::vec3(-s * scale.y, c * scale.y, 0.0f),
                     glm::vec3(offset, 1.0f));
}

} // namespace

// The UI components of one object, looked up again only when its components change, and the turn of
// its local rotation about z, worked out again only when that changes.
struct CanvasParts {
    uint64_t componentsStamp = 0;
    uint64_t seen = 0; // the layout pass that last reached it
    bool hasCanvas = false;
    RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const Button* button = nullptr;
    std::vector<Graphic*> graphics;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float degreesAboutZ = 0.0f;

    float DegreesAboutZ(const glm::quat& now) {
        if (now != rotation) {
            rotation = now;
            degreesAboutZ = Transform::QuatToEuler(now).z;
        }
        return degreesAboutZ;
    }

    template <typename Visit> void ForEachGraphic(Visit visit) const {
        for (Graphic* graphic : graphics) {
            if (graphic->isActiveAndEnabled()) {
                visit(*graphic);
            }
        }
    }
};

namespace {

uint64_t layoutPasses = 0;
constexpr uint64_t kForgetAfterPasses = 600; // objects not laid out for this long leave the cache

std::unordered_map<const GameObject*, CanvasParts>& PartsCache() {
    static std::unordered_map<const GameObject*, CanvasParts> cache; // node-based: entries stay put
    return cache;
}

void ForgetObjectsLongGone() {
    if (++layoutPasses % kForgetAfterPasses != 0) {
        return;
    }
    std::erase_if(PartsCache(),
                  [](const auto& entry) { return entry.second.seen + kForgetAfterPasses < layoutPasses; });
}

CanvasParts& PartsOf(const GameObject& object) {
    CanvasParts& parts = PartsCache()[&object];
    parts.seen = layoutPasses;
    if (parts.componentsStamp != object.componentsStamp()) {
        parts.componentsStamp = object.componentsStamp();
        parts.hasCanvas = object.GetComponent<Canvas>() != nullptr;
        parts.rect = object.GetComponent<RectTransform>();
        parts.group = object.GetComponent<CanvasGroup>();
        parts.button = object.GetComponent<Button>();
        parts.graphics.clear();
        for (const auto& component : object.Components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
                parts.graphics.push_back(graphic);
            }
        }
    }
    return parts;
}

} // namespace

float Canvas::scaleFactor() const {
    const float wide = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float high = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(wide + (high - wide) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

glm::vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        return worldSize;
    }
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

void Canvas::OnEnable() {
    activation = ++activations;
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> canvases;
    ActiveCanvases(canvases);
    return canvases;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& canvases) {
    canvases.assign(Registry().begin(), Registry().end());
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->activation < b->activation;
    });
}

const std::vector<UiElement>& Canvas::LayOut() {
    ForgetObjectsLongGone();
    laidOut.clear();
    laidOutParts.clear();
    const float scale = scaleFactor();
    if (renderMode == RenderMode::WorldSpace) {
        // the object stays where the world has it; only its screen point places the rectangle
        if (worldCamera != nullptr) {
            const glm::vec3 seen = worldCamera->WorldToScreenPoint(transform().position());
            if (seen.z > 0.0f) {
                Visit(gameObject(), nullptr, glm::vec2(seen) - worldSize * scale * 0.5f);
            }
        }
        return laidOut;
    }
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    Visit(gameObject(), nullptr, glm::vec2(0.0f));
    return laidOut;
}

void Canvas::Visit(GameObject& object, const UiElement* parent, glm::vec2 origin) {
    if (!object.activeInHierarchy()) {
        return;
    }
    CanvasParts& parts = PartsOf(object);
    UiElement element;
    element.object = &object;
    element.canvas = this;
    if (!parent) {
        const float scale = scaleFactor();
        element.screenFromLocal = Affine(origin, 0.0f, {scale, scale});
        element.rect = {{0.0f, 0.0f}, size()};
    } else {
        if (parts.hasCanvas) {
            return;
        }
        glm::vec2 position;
        if (RectTransform* rect = parts.rect) {
            const RectPlacement placed = rect->Sync(parent->rect);
            position = placed.localPosition;
            element.rect = placed.rect;
        } else {
            // a plain object fills its parent and moves by its local position
            position = glm::vec2(object.transform().localPosition());
            element.rect = parent->rect.Offset(-position);
        }
        const Transform& own = object.transform();
        element.screenFromLocal =
            parent->screenFromLocal *
            Affine(position, parts.DegreesAboutZ(own.localRotation()), glm::vec2(own.localScale()));
        element.alpha = parent->alpha;
        element.interactable = parent->interactable;
        element.blocksRaycasts = parent->blocksRaycasts;
    }
    if (const CanvasGroup* group = parts.group; group && group->enabled()) {
        element.alpha *= group->alpha();
        element.interactable = element.interactable && group->interactable;
        element.blocksRaycasts = element.blocksRaycasts && group->blocksRaycasts;
    }
    laidOut.push_back(element);
    laidOutParts.push_back(&parts);
    for (Transform* child : object.transform().Children()) {
        Visit(child->gameObject(), &element, origin);
    }
}

void Canvas::PrepareGraphics() const {
    for (size_t i = 0; i < laidOut.size(); ++i) {
        laidOutParts[i]->ForEachGraphic([&](Graphic& graphic) { graphic.Prepare(laidOut[i]); });
    }
}

void Canvas::AppendQuads(UiDrawList& list) const {
    for (size_t i = 0; i < laidOut.size(); ++i) {
        const UiElement& element = laidOut[i];
        if (element.alpha <= 0.0f) {
            continue;
        }
        const CanvasParts& parts = *laidOutParts[i];
        glm::vec4 factor(1.0f, 1.0f, 1.0f, element.alpha);
        if (const Button* button = parts.button; button && !button->IsInteractable()) {
            factor *= button->disabledTint;
        }
        parts.ForEachGraphic([&](const Graphic& graphic) { graphic.AppendQuads(element, factor, list); });
    }
}

void Canvas::LayOutAll() {
    static std::vector<Canvas*> canvases; // kept for its capacity; laid out on one thread
    ActiveCanvases(canvases);
    for (Canvas* canvas : canvases) {
        canvas->LayOut();
    }
}

void Canvas::BuildDrawList(UiDrawList& list) {
    static std::vector<Canvas*> canvases; // kept for its capacity; drawn on one thread
    ActiveCanvases(canvases);
    // Texts bake their glyphs before any quad is made; should the glyph atlas fill up and start over
    // meanwhile, the glyphs are baked once more so that no quad points at a glyph that is gone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = GlyphAtlas::Shared().generation();
        for (Canvas* canvas : canvases) {
            canvas->LayOut();
            canvas->PrepareGraphics();
        }
        if (GlyphAtlas::Shared().generation() == generation) {
            break;
        }
    }
    for (const Canvas* canvas : canvases) {
        canvas->AppendQuads(list);
    }
}

} // namespace engine
