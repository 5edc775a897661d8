#pragma once

#include "engine/core/InlineFunction.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class CanvasGroup;
class Component;
class GameObject;
class Image;
class Material;
class RectTransform;
class Transform;

// One axis of a vector property.
enum class Axis { X, Y, Z };

// The properties a tween can drive, one type each; `object` is what kill-by-target finds the tween by.
namespace tween_property {
struct None {}; // a delayed call: no property
struct Float {
    InlineFunction<float()> get;
    InlineFunction<void(float)> set;
};
struct Color {
    InlineFunction<glm::vec4()> get;
    InlineFunction<void(const glm::vec4&)> set;
};
struct ColorAlpha { // the alpha of a colour; the other channels are left as they are
    InlineFunction<glm::vec4()> get;
    InlineFunction<void(const glm::vec4&)> set;
};
struct Position {
    Transform* object;
};
struct LocalPosition {
    Transform* object;
};
struct LocalAxis {
    Transform* object;
    int axis;
};
struct Rotation {
    Transform* object;
};
struct LocalRotation {
    Transform* object;
};
struct LocalScale {
    Transform* object;
};
struct ImageColor {
    Image* object;
};
struct ImageAlpha {
    Image* object;
};
struct ImageFill {
    Image* object;
};
struct CanvasGroupAlpha {
    CanvasGroup* object;
};
struct MaterialFloat {
    Material* object;
    std::string_view name; // interned: lives as long as the program
};
struct MaterialColor {
    Material* object;
    std::string_view name; // interned
};
struct AnchoredPosition {
    RectTransform* object;
};
struct AnchoredAxis {
    RectTransform* object;
    int axis; // 0 or 1
};
} // namespace tween_property

// The property a tween drives, read and written as a vec4 (a float uses x, a position x, y and z,
// Euler angles are degrees). Knows whether its scene object is still there and what to kill it by.
class TweenTarget {
public:
    using Property =
        std::variant<tween_property::None, tween_property::Float, tween_property::Color,
                     tween_property::ColorAlpha, tween_property::Position, tween_property::LocalPosition,
                     tween_property::LocalAxis, tween_property::Rotation, tween_property::LocalRotation,
                     tween_property::LocalScale, tween_property::ImageColor, tween_property::ImageAlpha,
                     tween_property::ImageFill, tween_property::CanvasGroupAlpha,
                     tween_property::MaterialFloat, tween_property::MaterialColor,
                     tween_property::AnchoredPosition, tween_property::AnchoredAxis>;

    // No property: a delayed call.
    TweenTarget() = default;

    static TweenTarget Float(InlineFunction<float()> getter, InlineFunction<void(float)> setter);
    static TweenTarget Color(InlineFunction<glm::vec4()> getter,
                             InlineFunction<void(const glm::vec4&)> setter);
    // The alpha of a colour reached through a getter and setter; the other channels are left as they are.
    static TweenTarget ColorAlpha(InlineFunction<glm::vec4()> getter,
                                  InlineFunction<void(const glm::vec4&)> setter);
    static TweenTarget Position(Transform& transform);
    static TweenTarget LocalPosition(Transform& transform);
    static TweenTarget LocalAxis(Transform& transform, Axis axis);
    static TweenTarget Rotation(Transform& transform);
    static TweenTarget LocalRotation(Transform& transform);
    static TweenTarget LocalScale(Transform& transform);
    static TweenTarget ImageColor(Image& image);
    static TweenTarget ImageAlpha(Image& image);
    static TweenTarget ImageFill(Image& image);
    static TweenTarget CanvasGroupAlpha(CanvasGroup& group);
    static TweenTarget MaterialFloat(Material& material, std::string_view property);
    static TweenTarget MaterialColor(Material& material, std::string_view property);
    static TweenTarget AnchoredPosition(RectTransform& rect);
    static TweenTarget AnchoredAxis(RectTransform& rect, Axis axis);

    // What kill-by-target finds this tween by: the transform, image, group, material or rect; null otherwise.
    const void* identity() const;
    // The transform written to, for the transform properties; null otherwise.
    Transform* transform() const;
    bool IsRotation() const;

    // False once the scene object (or the component) it writes to is destroyed or about to be.
    bool IsAlive() const;
    glm::vec4 Read() const;
    void Write(const glm::vec4& value) const;

private:
    explicit TweenTarget(Property property) : property(std::move(property)) {}
    // A property of the transform or of a component of its object, watched for their destruction.
    static TweenTarget Watching(Property property, Transform& transform);
    static TweenTarget Watching(Property property, Component& component);

    Property property;
    std::weak_ptr<GameObject> owner;
    GameObject* ownerObject = nullptr;    // read only while owner has not expired
    bool watched = false;                 // owner is set; getter/setter and material tweens watch nothing
    const Component* component = nullptr; // the component written to, which can go before its object
};

} // namespace engine
