#include "engine/tween/TweenTarget.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

TweenTarget TweenTarget::Float(std::function<float()> getter, std::function<void(float)> setter) {
    TweenTarget target;
    target.what = Kind::Float;
    target.getFloat = std::move(getter);
    target.setFloat = std::move(setter);
    return target;
}

TweenTarget TweenTarget::Color(std::function<glm::vec4()> getter,
                               std::function<void(const glm::vec4&)> setter) {
    TweenTarget target;
    target.what = Kind::Color;
    target.getColor = std::move(getter);
    target.setColor = std::move(setter);
    return target;
}

TweenTarget TweenTarget::ColorAlpha(std::function<glm::vec4()> getter,
                                    std::function<void(const glm::vec4&)> setter) {
    TweenTarget target = Color(std::move(getter), std::move(setter));
    target.what = Kind::ColorAlpha;
    return target;
}

TweenTarget TweenTarget::OfTransform(Kind kind, Transform& transform) {
    TweenTarget target;
    target.what = kind;
    target.object = &transform;
    target.ownerObject = &transform.gameObject();
    target.owner = target.ownerObject->weak_from_this();
    target.watched = !target.owner.expired();
    return target;
}

TweenTarget TweenTarget::OfComponent(Kind kind, Component& component, void* concrete) {
    TweenTarget target = OfTransform(kind, component.transform());
    target.object = concrete;
    target.component = &component;
    return target;
}

TweenTarget TweenTarget::Position(Transform& transform) {
    return OfTransform(Kind::Position, transform);
}
TweenTarget TweenTarget::LocalPosition(Transform& transform) {
    return OfTransform(Kind::LocalPosition, transform);
}
TweenTarget TweenTarget::Rotation(Transform& transform) {
    return OfTransform(Kind::Rotation, transform);
}
TweenTarget TweenTarget::LocalRotation(Transform& transform) {
    return OfTransform(Kind::LocalRotation, transform);
}
TweenTarget TweenTarget::LocalScale(Transform& transform) {
    return OfTransform(Kind::LocalScale, transform);
}

TweenTarget TweenTarget::LocalAxis(Transform& transform, Axis axis) {
    TweenTarget target = OfTransform(Kind::LocalAxis, transform);
    target.axis = static_cast<int>(axis);
    return target;
}

TweenTarget TweenTarget::ImageColor(Image& image) {
    return OfComponent(Kind::ImageColor, image, &image);
}
TweenTarget TweenTarget::ImageAlpha(Image& image) {
    return OfComponent(Kind::ImageAlpha, image, &image);
}
TweenTarget TweenTarget::ImageFill(Image& image) {
    return OfComponent(Kind::ImageFill, image, &image);
}
TweenTarget TweenTarget::CanvasGroupAlpha(CanvasGroup& group) {
    return OfComponent(Kind::CanvasGroupAlpha, group, &group);
}
TweenTarget TweenTarget::AnchoredPosition(RectTransform& rect) {
    return OfComponent(Kind::AnchoredPosition, rect, &rect);
}

TweenTarget TweenTarget::AnchoredAxis(RectTransform& rect, Axis axis) {
    TweenTarget target = OfComponent(Kind::AnchoredAxis, rect, &rect);
    target.axis = std::min(static_cast<int>(axis), 1);
    return target;
}

TweenTarget TweenTarget::MaterialFloat(Material& material, std::string_view property) {
    TweenTarget target;
    target.what = Kind::MaterialFloat;
    target.object = &material;
    target.property = property;
    return target;
}

TweenTarget TweenTarget::MaterialColor(Material& material, std::string_view property) {
    TweenTarget target = MaterialFloat(material, property);
    target.what = Kind::MaterialColor;
    return target;
}

Transform* TweenTarget::transform() const {
    switch (what) {
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::LocalAxis:
    case Kind::Rotation:
    case Kind::LocalRotation:
    case Kind::LocalScale:
        return static_cast<Transform*>(object);
    default:
        return nullptr;
    }
}

bool TweenTarget::IsAlive() const {
    if (!watched) {
        return true;
    }
    if (owner.expired() || ownerObject->IsDestroyed()) {
        return false;
    }
    if (!component) {
        return true;
    }
    // A component can go before its object; compare pointers only, never touching a gone one.
    const auto& components = ownerObject->Components();
    return std::any_of(components.begin(), components.end(),
                       [&](const auto& attached) { return attached.get() == component; });
}

glm::vec4 TweenTarget::Read() const {
    switch (what) {
    case Kind::None:
        return glm::vec4(0.0f);
    case Kind::Float:
        return glm::vec4(getFloat(), 0.0f, 0.0f, 0.0f);
    case Kind::Color:
        return getColor();
    case Kind::ColorAlpha:
        return glm::vec4(getColor().w, 0.0f, 0.0f, 0.0f);
    case Kind::Position:
        return glm::vec4(static_cast<Transform*>(object)->position(), 0.0f);
    case Kind::LocalPosition:
        return glm::vec4(static_cast<Transform*>(object)->localPosition(), 0.0f);
    case Kind::LocalAxis:
        return glm::vec4(static_cast<Transform*>(object)->localPosition()[axis], 0.0f, 0.0f, 0.0f);
    case Kind::Rotation:
        return glm::vec4(static_cast<Transform*>(object)->eulerAngles(), 0.0f);
    case Kind::LocalRotation:
        return glm::vec4(static_cast<Transform*>(object)->localEulerAngles(), 0.0f);
    case Kind::LocalScale:
        return glm::vec4(static_cast<Transform*>(object)->localScale(), 0.0f);
    case Kind::ImageColor:
        return static_cast<Image*>(object)->color();
    case Kind::ImageAlpha:
        return glm::vec4(static_cast<Image*>(object)->color().w, 0.0f, 0.0f, 0.0f);
    case Kind::ImageFill:
        return glm::vec4(static_cast<Image*>(object)->fillAmount(), 0.0f, 0.0f, 0.0f);
    case Kind::CanvasGroupAlpha:
        return glm::vec4(static_cast<CanvasGroup*>(object)->alpha(), 0.0f, 0.0f, 0.0f);
    case Kind::MaterialFloat:
        return glm::vec4(static_cast<Material*>(object)->GetFloat(property), 0.0f, 0.0f, 0.0f);
    case Kind::MaterialColor:
        return static_cast<Material*>(object)->GetColor(property);
    case Kind::AnchoredPosition:
        return glm::vec4(static_cast<RectTransform*>(object)->anchoredPosition(), 0.0f, 0.0f);
    case Kind::AnchoredAxis:
        return glm::vec4(static_cast<RectTransform*>(object)->anchoredPosition()[axis], 0.0f, 0.0f, 0.0f);
    }
    return glm::vec4(0.0f);
}

void TweenTarget::Write(const glm::vec4& value) const {
    switch (what) {
    case Kind::None:
        return;
    case Kind::Float:
        setFloat(value.x);
        return;
    case Kind::Color:
        setColor(value);
        return;
    case Kind::ColorAlpha: {
        glm::vec4 color = getColor();
        color.w = value.x;
        setColor(color);
        return;
    }
    case Kind::Position:
        static_cast<Transform*>(object)->SetPosition(glm::vec3(value));
        return;
    case Kind::LocalPosition:
        static_cast<Transform*>(object)->SetLocalPosition(glm::vec3(value));
        return;
    case Kind::LocalAxis: {
        auto* transform = static_cast<Transform*>(object);
        glm::vec3 position = transform->localPosition();
        position[axis] = value.x;
        transform->SetLocalPosition(position);
        return;
    }
    case Kind::Rotation:
        static_cast<Transform*>(object)->SetEulerAngles(glm::vec3(value));
        return;
    case Kind::LocalRotation:
        static_cast<Transform*>(object)->SetLocalEulerAngles(glm::vec3(value));
        return;
    case Kind::LocalScale:
        static_cast<Transform*>(object)->SetLocalScale(glm::vec3(value));
        return;
    case Kind::ImageColor:
        static_cast<Image*>(object)->SetColor(value);
        return;
    case Kind::ImageAlpha: {
        auto* image = static_cast<Image*>(object);
        glm::vec4 color = image->color();
        color.w = value.x;
        image->SetColor(color);
        return;
    }
    case Kind::ImageFill:
        static_cast<Image*>(object)->SetFillAmount(value.x);
        return;
    case Kind::CanvasGroupAlpha:
        static_cast<CanvasGroup*>(object)->SetAlpha(value.x);
        return;
    case Kind::MaterialFloat:
        static_cast<Material*>(object)->SetFloat(property, value.x);
        return;
    case Kind::MaterialColor:
        static_cast<Material*>(object)->SetColor(property, value);
        return;
    case Kind::AnchoredPosition:
        static_cast<RectTransform*>(object)->SetAnchoredPosition(glm::vec2(value));
        return;
    case Kind::AnchoredAxis: {
        auto* rect = static_cast<RectTransform*>(object);
        glm::vec2 position = rect->anchoredPosition();
        position[axis] = value.x;
        rect->SetAnchoredPosition(position);
        return;
    }
    }
}

} // namespace engine
