/*
 * Turns the property a tween drives into a plain vec4 that can be read and written without knowing
 * its kind. Read and Write visit the variant, and overload resolution picks the matching
 * ReadProperty or WriteProperty. The factories fill the variant; those for scene objects go
 * through Watching, which also records what IsAlive needs to notice their destruction. Targets
 * built from getters, setters or materials are not watched, so IsAlive stays true for them and
 * their owner has to end the tween in time. Read and Write follow the stored pointers without a
 * check, so a caller asks IsAlive first.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>

namespace engine {

namespace {

// The one lasting copy of a property name: a tween of a material keeps a view of it, so that starting
// one with a name used before does not copy the name.
std::string_view Interned(std::string_view name) {
    // The transparent std::less<> lets find compare a string_view directly, without building a
    // std::string for the lookup. Set nodes stay in place as the set grows, and nothing is erased,
    // so views handed out earlier keep pointing at valid characters.
    static std::set<std::string, std::less<>> names;
    auto found = names.find(name);
    if (found == names.end()) {
        found = names.emplace(name).first;
    }
    return *found;
}

using namespace tween_property;

// A single number travels in x with the rest zero: 0.5 becomes (0.5, 0, 0, 0). The writers of
// single numbers look only at x, so end values must be laid out the same way.
glm::vec4 OfFloat(float value) {
    return glm::vec4(value, 0.0f, 0.0f, 0.0f);
}

// How each property is read and written, side by side.

glm::vec4 ReadProperty(const None&) {
    return glm::vec4(0.0f);
}
// Needed although it does nothing: std::visit must find an overload for each type in the variant,
// None included.
void WriteProperty(const None&, const glm::vec4&) {}

glm::vec4 ReadProperty(const Float& p) {
    return OfFloat(p.get());
}
void WriteProperty(const Float& p, const glm::vec4& value) {
    p.set(value.x);
}

glm::vec4 ReadProperty(const Color& p) {
    return p.get();
}
void WriteProperty(const Color& p, const glm::vec4& value) {
    p.set(value);
}

glm::vec4 ReadProperty(const ColorAlpha& p) {
    return OfFloat(p.get().w);
}
void WriteProperty(const ColorAlpha& p, const glm::vec4& value) {
    // The colour is read again at each write, so red, green and blue changed since the last write
    // survive. Writing 0.5 over (0.2, 0.4, 0.6, 1) sets (0.2, 0.4, 0.6, 0.5).
    glm::vec4 color = p.get();
    color.w = value.x;
    p.set(color);
}

glm::vec4 ReadProperty(const Position& p) {
    return glm::vec4(p.object->position(), 0.0f);
}
void WriteProperty(const Position& p, const glm::vec4& value) {
    // The conversion to vec3 drops w, which the reader only pads with zero.
    p.object->SetPosition(glm::vec3(value));
}

glm::vec4 ReadProperty(const LocalPosition& p) {
    return glm::vec4(p.object->localPosition(), 0.0f);
}
void WriteProperty(const LocalPosition& p, const glm::vec4& value) {
    p.object->SetLocalPosition(glm::vec3(value));
}

glm::vec4 ReadProperty(const LocalAxis& p) {
    return OfFloat(p.object->localPosition()[p.axis]);
}
void WriteProperty(const LocalAxis& p, const glm::vec4& value) {
    // Starting from the current position keeps the other two axes, so separate tweens of X and Y
    // on one transform combine instead of overwriting each other.
    glm::vec3 position = p.object->localPosition();
    position[p.axis] = value.x;
    p.object->SetLocalPosition(position);
}

glm::vec4 ReadProperty(const Rotation& p) {
    return glm::vec4(p.object->eulerAngles(), 0.0f);
}
void WriteProperty(const Rotation& p, const glm::vec4& value) {
    p.object->SetEulerAngles(glm::vec3(value));
}

glm::vec4 ReadProperty(const LocalRotation& p) {
    return glm::vec4(p.object->localEulerAngles(), 0.0f);
}
void WriteProperty(const LocalRotation& p, const glm::vec4& value) {
    p.object->SetLocalEulerAngles(glm::vec3(value));
}

glm::vec4 ReadProperty(const LocalScale& p) {
    return glm::vec4(p.object->localScale(), 0.0f);
}
void WriteProperty(const LocalScale& p, const glm::vec4& value) {
    p.object->SetLocalScale(glm::vec3(value));
}

glm::vec4 ReadProperty(const ImageColor& p) {
    return p.object->color();
}
void WriteProperty(const ImageColor& p, const glm::vec4& value) {
    p.object->SetColor(value);
}

glm::vec4 ReadProperty(const ImageAlpha& p) {
    return OfFloat(p.object->color().w);
}
void WriteProperty(const ImageAlpha& p, const glm::vec4& value) {
    glm::vec4 color = p.object->color();
    color.w = value.x;
    p.object->SetColor(color);
}

glm::vec4 ReadProperty(const ImageFill& p) {
    return OfFloat(p.object->fillAmount());
}
void WriteProperty(const ImageFill& p, const glm::vec4& value) {
    p.object->SetFillAmount(value.x);
}

glm::vec4 ReadProperty(const CanvasGroupAlpha& p) {
    return OfFloat(p.object->alpha());
}
void WriteProperty(const CanvasGroupAlpha& p, const glm::vec4& value) {
    p.object->SetAlpha(value.x);
}

glm::vec4 ReadProperty(const MaterialFloat& p) {
    return OfFloat(p.object->GetFloat(p.name));
}
void WriteProperty(const MaterialFloat& p, const glm::vec4& value) {
    p.object->SetFloat(p.name, value.x);
}

glm::vec4 ReadProperty(const MaterialColor& p) {
    return p.object->GetColor(p.name);
}
void WriteProperty(const MaterialColor& p, const glm::vec4& value) {
    p.object->SetColor(p.name, value);
}

glm::vec4 ReadProperty(const AnchoredPosition& p) {
    return glm::vec4(p.object->anchoredPosition(), 0.0f, 0.0f);
}
void WriteProperty(const AnchoredPosition& p, const glm::vec4& value) {
    p.object->SetAnchoredPosition(glm::vec2(value));
}

glm::vec4 ReadProperty(const AnchoredAxis& p) {
    return OfFloat(p.object->anchoredPosition()[p.axis]);
}
void WriteProperty(const AnchoredAxis& p, const glm::vec4& value) {
    glm::vec2 position = p.object->anchoredPosition();
    position[p.axis] = value.x;
    p.object->SetAnchoredPosition(position);
}

} // namespace

// The tween_property:: prefix is required in these factories, because inside the class a plain
// Float names this method.
TweenTarget TweenTarget::Float(InlineFunction<float()> getter, InlineFunction<void(float)> setter) {
    return TweenTarget(tween_property::Float{std::move(getter), std::move(setter)});
}

TweenTarget TweenTarget::Color(InlineFunction<glm::vec4()> getter,
                               InlineFunction<void(const glm::vec4&)> setter) {
    return TweenTarget(tween_property::Color{std::move(getter), std::move(setter)});
}

TweenTarget TweenTarget::ColorAlpha(InlineFunction<glm::vec4()> getter,
                                    InlineFunction<void(const glm::vec4&)> setter) {
    return TweenTarget(tween_property::ColorAlpha{std::move(getter), std::move(setter)});
}

// The two owner pointers refer to the same object: the weak one tells whether it still exists, and
// the raw one then reaches it without locking.
TweenTarget TweenTarget::Watching(Property property, Transform& transform) {
    TweenTarget target(std::move(property));
    target.ownerObject = &transform.gameObject();
    target.owner = target.ownerObject->weak_from_this();
    // weak_from_this gives an empty pointer for an object that no shared_ptr owns. Leaving watched
    // false then makes IsAlive answer true; otherwise such a target would count as dead from the
    // start.
    target.watched = !target.owner.expired();
    return target;
}

// Takes the owner from the transform version, then remembers the component, so that IsAlive also
// notices its removal while the object lives on.
TweenTarget TweenTarget::Watching(Property property, Component& component) {
    TweenTarget target = Watching(std::move(property), component.transform());
    target.component = &component;
    return target;
}

TweenTarget TweenTarget::Position(Transform& transform) {
    return Watching(tween_property::Position{&transform}, transform);
}
TweenTarget TweenTarget::LocalPosition(Transform& transform) {
    return Watching(tween_property::LocalPosition{&transform}, transform);
}
TweenTarget TweenTarget::LocalAxis(Transform& transform, Axis axis) {
    return Watching(tween_property::LocalAxis{&transform, static_cast<int>(axis)}, transform);
}
TweenTarget TweenTarget::Rotation(Transform& transform) {
    return Watching(tween_property::Rotation{&transform}, transform);
}
TweenTarget TweenTarget::LocalRotation(Transform& transform) {
    return Watching(tween_property::LocalRotation{&transform}, transform);
}
TweenTarget TweenTarget::LocalScale(Transform& transform) {
    return Watching(tween_property::LocalScale{&transform}, transform);
}

TweenTarget TweenTarget::ImageColor(Image& image) {
    return Watching(tween_property::ImageColor{&image}, image);
}
TweenTarget TweenTarget::ImageAlpha(Image& image) {
    return Watching(tween_property::ImageAlpha{&image}, image);
}
TweenTarget TweenTarget::ImageFill(Image& image) {
    return Watching(tween_property::ImageFill{&image}, image);
}
TweenTarget TweenTarget::CanvasGroupAlpha(CanvasGroup& group) {
    return Watching(tween_property::CanvasGroupAlpha{&group}, group);
}
TweenTarget TweenTarget::AnchoredPosition(RectTransform& rect) {
    return Watching(tween_property::AnchoredPosition{&rect}, rect);
}
TweenTarget TweenTarget::AnchoredAxis(RectTransform& rect, Axis axis) {
    // A vec2 has only the indices 0 and 1, so Axis::Z (2) is cut to 1 and drives Y.
    return Watching(tween_property::AnchoredAxis{&rect, std::min(static_cast<int>(axis), 1)}, rect);
}

TweenTarget TweenTarget::MaterialFloat(Material& material, std::string_view property) {
    // The struct holds just a view of the name, so it must be the interned copy: the caller's
    // string may be gone before the tween first reads the property.
    return TweenTarget(tween_property::MaterialFloat{&material, Interned(property)});
}
TweenTarget TweenTarget::MaterialColor(Material& material, std::string_view property) {
    return TweenTarget(tween_property::MaterialColor{&material, Interned(property)});
}

const void* TweenTarget::identity() const {
    // The requires check is settled per type at compile time, so None and the getter and setter
    // types, which have no object member, give null.
    return std::visit(
        [](const auto& p) -> const void* {
            if constexpr (requires { p.object; }) {
                return p.object;
            } else {
                return nullptr;
            }
        },
        property);
}

Transform* TweenTarget::transform() const {
    return std::visit(
        [](const auto& p) -> Transform* {
            using P = std::remove_cvref_t<decltype(p)>;
            // The two conditions stay nested because decltype(P::object) does not compile for a
            // type without that member; joined with && it would still be instantiated. The type
            // must match exactly, so a RectTransform target gives null here.
            if constexpr (requires { P::object; }) {
                if constexpr (std::is_same_v<decltype(P::object), Transform*>) {
                    return p.object;
                }
            }
            return nullptr;
        },
        property);
}

bool TweenTarget::IsRotation() const {
    return std::holds_alternative<tween_property::Rotation>(property) ||
           std::holds_alternative<tween_property::LocalRotation>(property);
}

bool TweenTarget::IsAlive() const {
    // This test comes first because an unset weak_ptr also reports itself expired, which would
    // make each unwatched target look dead.
    if (!watched) {
        return true;
    }
    // The order matters: ownerObject may dangle once owner has expired, and the short circuit
    // keeps it from being followed. IsDestroyed catches an object marked as destroyed while
    // something still holds it.
    if (owner.expired() || ownerObject->IsDestroyed()) {
        return false;
    }
    // Targets made from a transform alone record no component, so the object's own state decides.
    if (!component) {
        return true;
    }
    // A component can go before its object; compare pointers only, never touching a gone one.
    const auto& components = ownerObject->Components();
    return std::any_of(components.begin(), components.end(),
                       [&](const auto& attached) { return attached.get() == component; });
}

glm::vec4 TweenTarget::Read() const {
    // A type added to Property needs both a ReadProperty and a WriteProperty overload, or these
    // visits no longer compile.
    return std::visit([](const auto& p) { return ReadProperty(p); }, property);
}

void TweenTarget::Write(const glm::vec4& value) const {
    std::visit([&](const auto& p) { WriteProperty(p, value); }, property);
}

} // namespace engine
