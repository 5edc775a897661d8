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
#include <cstring>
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

// What an object's own layout was made from: its transform and rect, its canvas group, and for a canvas's
// own root the screen it covers. The same inputs, bit for bit, under the same parent layout give the
// same element, so it is kept.
struct LayoutInputs {
    uint64_t poseStamp = 0; // the transform's local stamp when the pose below was read
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{0.0f};
    glm::vec2 pivot{0.0f};
    glm::vec2 sizeDelta{0.0f};
    bool groupEnabled = false;
    float groupAlpha = 1.0f;
    bool groupInteractable = true;
    bool groupBlocksRaycasts = true;
    glm::vec2 rootOrigin{0.0f}; // screen pixel of a root's lower left corner
    float rootScale = 0.0f;
    glm::vec2 rootSize{0.0f};
};

// The UI components of one object, looked up again only when its components change; its last layout
// with what that was made from; and the turn of its local rotation about z, worked out again only when
// that changes.
struct CanvasParts {
    const GameObject* object = nullptr;
    uint64_t componentsStamp = 0;
    uint64_t seen = 0; // the layout pass that last reached it
    bool hasCanvas = false;
    RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const Button* button = nullptr;
    std::vector<Graphic*> graphics;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float degreesAboutZ = 0.0f;

    UiElement laid;
    LayoutInputs inputs;        // what `laid` was made from
    uint64_t laidVersion = 0;   // new whenever `laid` is made again; 0 until it is first made
    uint64_t parentVersion = 0; // the parent's laidVersion that `laid` was made under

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

uint64_t forgettings = 0; // how often the cache has let objects go

void ForgetObjectsLongGone() {
    if (++layoutPasses % kForgetAfterPasses != 0) {
        return;
    }
    ++forgettings;
    std::erase_if(PartsCache(),
                  [](const auto& entry) { return entry.second.seen + kForgetAfterPasses < layoutPasses; });
}

uint64_t layoutVersions = 0;

// The object's parts from the cache, looked up again when its components changed.
CanvasParts& FindParts(const GameObject& object) {
    CanvasParts& parts = PartsCache()[&object];
    parts.object = &object;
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
        parts.laidVersion = 0; // another object, or other parts: laid out anew
    }
    return parts;
}

// `guess`: the parts that stood at this place in the canvas's last layout, most often the object's own
// and up to date, which spares the lookup.
CanvasParts& PartsOf(const GameObject& object, CanvasParts* guess) {
    const bool hit = guess && guess->object == &object && guess->componentsStamp == object.componentsStamp();
    CanvasParts& parts = hit ? *guess : FindParts(object);
    parts.seen = layoutPasses;
    return parts;
}

// Bit for bit, so that a kept layout is exactly the one made again.
template <typename T> bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool GroupKept(const LayoutInputs& kept, const CanvasGroup* group) {
    const bool on = group && group->enabled();
    return on == kept.groupEnabled &&
           (!on || (Same(group->alpha(), kept.groupAlpha) && group->interactable == kept.groupInteractable &&
                    group->blocksRaycasts == kept.groupBlocksRaycasts));
}

void RecordGroup(LayoutInputs& kept, const CanvasGroup* group) {
    kept.groupEnabled = group && group->enabled();
    if (kept.groupEnabled) {
        kept.groupAlpha = group->alpha();
        kept.groupInteractable = group->interactable;
        kept.groupBlocksRaycasts = group->blocksRaycasts;
    }
}

// Whether the object's own inputs are still those its layout was made from. A transform set again to
// the pose it had counts as kept, and its new stamp is noted so that the next look is quick.
bool InputsKept(LayoutInputs& kept, const CanvasParts& parts, const Transform& own) {
    if (own.localStamp() != kept.poseStamp) {
        if (!Same(own.localPosition(), kept.localPosition) ||
            !Same(own.localRotation(), kept.localRotation) || !Same(own.localScale(), kept.localScale)) {
            return false;
        }
        kept.poseStamp = own.localStamp();
    }
    if (const RectTransform* rect = parts.rect;
        rect && !(Same(rect->anchorMin, kept.anchorMin) && Same(rect->anchorMax, kept.anchorMax) &&
                  Same(rect->pivot, kept.pivot) && Same(rect->sizeDelta, kept.sizeDelta))) {
        return false;
    }
    return GroupKept(kept, parts.group);
}

void RecordInputs(LayoutInputs& kept, const CanvasParts& parts, const Transform& own) {
    kept.poseStamp = own.localStamp();
    kept.localPosition = own.localPosition();
    kept.localRotation = own.localRotation();
    kept.localScale = own.localScale();
    if (const RectTransform* rect = parts.rect) {
        kept.anchorMin = rect->anchorMin;
        kept.anchorMax = rect->anchorMax;
        kept.pivot = rect->pivot;
        kept.sizeDelta = rect->sizeDelta;
    }
    RecordGroup(kept, parts.group);
}

} // namespace

float Canvas::scaleFactor() const {
    const float wide = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float high = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(wide + (high - wide) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

glm::vec2 Canvas::size() const {
    return SizeAt(scaleFactor());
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
    std::swap(lastParts, laidOutParts);
    laidOutParts.clear();
    if (lastPartsForgettings != forgettings) {
        lastParts.clear(); // some may have left the cache
        lastPartsForgettings = forgettings;
    }
    const float scale = scaleFactor();
    if (renderMode == RenderMode::WorldSpace) {
        // the object stays where the world has it; only its screen point places the rectangle
        if (worldCamera != nullptr) {
            const glm::vec3 seen = worldCamera->WorldToScreenPoint(transform().position());
            if (seen.z > 0.0f) {
                VisitRoot(glm::vec2(seen) - worldSize * scale * 0.5f, scale, worldSize);
            }
        }
        return laidOut;
    }
    // set only on a change, so that the world poses below stay cached
    Transform& own = transform();
    if (own.localPosition() != glm::vec3(0.0f)) {
        own.SetLocalPosition(glm::vec3(0.0f));
    }
    if (own.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        own.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (own.localScale() != glm::vec3(scale, scale, 1.0f)) {
        own.SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    VisitRoot(glm::vec2(0.0f), scale, SizeAt(scale));
    return laidOut;
}

glm::vec2 Canvas::SizeAt(float scale) const {
    if (renderMode == RenderMode::WorldSpace) {
        return worldSize;
    }
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scale;
}

void Canvas::VisitRoot(glm::vec2 origin, float scale, glm::vec2 rootSize) {
    GameObject& object = gameObject();
    if (!object.activeInHierarchy()) {
        return;
    }
    CanvasParts& parts = PartsOf(object, GuessAt(laidOutParts.size()));
    LayoutInputs& kept = parts.inputs;
    if (parts.laidVersion == 0 || parts.parentVersion != 0 || !Same(kept.rootOrigin, origin) ||
        !Same(kept.rootScale, scale) || !Same(kept.rootSize, rootSize) || !GroupKept(kept, parts.group)) {
        UiElement& element = parts.laid;
        element = UiElement{};
        element.object = &object;
        element.canvas = this;
        element.screenFromLocal = Affine(origin, 0.0f, {scale, scale});
        element.rect = {{0.0f, 0.0f}, rootSize};
        ApplyGroup(parts, element);
        kept.rootOrigin = origin;
        kept.rootScale = scale;
        kept.rootSize = rootSize;
        RecordGroup(kept, parts.group);
        parts.laidVersion = ++layoutVersions;
        parts.parentVersion = 0;
    }
    Enlist(object, parts);
}

void Canvas::Visit(GameObject& object, const CanvasParts& parent) {
    if (!object.activeInHierarchy()) {
        return;
    }
    CanvasParts& parts = PartsOf(object, GuessAt(laidOutParts.size()));
    if (parts.hasCanvas) {
        return;
    }
    if (parts.laidVersion == 0 || parts.parentVersion != parent.laidVersion ||
        !InputsKept(parts.inputs, parts, object.transform())) {
        LayOutElement(object, parent, parts);
        RecordInputs(parts.inputs, parts,
                     object.transform()); // after the layout moved it to the placed pivot
        parts.laidVersion = ++layoutVersions;
        parts.parentVersion = parent.laidVersion;
    }
    Enlist(object, parts);
}

void Canvas::LayOutElement(GameObject& object, const CanvasParts& parent, CanvasParts& parts) {
    const UiElement& above = parent.laid;
    UiElement& element = parts.laid;
    element = UiElement{};
    element.object = &object;
    element.canvas = this;
    glm::vec2 position;
    if (RectTransform* rect = parts.rect) {
        const RectPlacement placed = rect->Sync(above.rect);
        position = placed.localPosition;
        element.rect = placed.rect;
    } else {
        // a plain object fills its parent and moves by its local position
        position = glm::vec2(object.transform().localPosition());
        element.rect = above.rect.Offset(-position);
    }
    const Transform& own = object.transform();
    element.screenFromLocal =
        above.screenFromLocal *
        Affine(position, parts.DegreesAboutZ(own.localRotation()), glm::vec2(own.localScale()));
    element.alpha = above.alpha;
    element.interactable = above.interactable;
    element.blocksRaycasts = above.blocksRaycasts;
    ApplyGroup(parts, element);
}

void Canvas::ApplyGroup(const CanvasParts& parts, UiElement& element) {
    if (const CanvasGroup* group = parts.group; group && group->enabled()) {
        element.alpha *= group->alpha();
        element.interactable = element.interactable && group->interactable;
        element.blocksRaycasts = element.blocksRaycasts && group->blocksRaycasts;
    }
}

CanvasParts* Canvas::GuessAt(size_t index) const {
    return index < lastParts.size() ? lastParts[index] : nullptr;
}

void Canvas::Enlist(GameObject& object, CanvasParts& parts) {
    laidOut.push_back(parts.laid);
    laidOutParts.push_back(&parts);
    for (Transform* child : object.transform().Children()) {
        Visit(child->gameObject(), parts);
    }
}

const std::vector<Graphic*>& Canvas::graphicsAt(size_t index) const {
    return laidOutParts.at(index)->graphics;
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
