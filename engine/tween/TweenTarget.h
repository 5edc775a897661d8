#pragma once

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

// The property a tween drives, read and written as a vec4 (a float uses x, a position x, y and z,
// Euler angles are degrees). Knows whether its scene object is still there and what to kill it by.
class TweenTarget {
public:
    // What the tween writes to.
    enum class Kind {
        None, // a delayed call: no property
        Float,
        Color,
        ColorAlpha,
        Position,
        LocalPosition,
        LocalAxis,
        Rotation,
        LocalRotation,
        LocalScale,
        ImageColor,
        ImageAlpha,
        ImageFill,
        CanvasGroupAlpha,
        MaterialFloat,
        MaterialColor,
        AnchoredPosition,
        AnchoredAxis,
    };

    TweenTarget() = default;

    static TweenTarget Float(std::function<float()> getter, std::function<void(float)> setter);
    static TweenTarget Color(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter);
    // The alpha of a colour reached through a getter and setter; the other channels are left as they are.
    static TweenTarget ColorAlpha(std::function<glm::vec4()> getter,
                                  std::function<void(const glm::vec4&)> setter);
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

    Kind kind() const { return what; }
    // What kill-by-target finds this tween by: the transform, image, group, material or rect; null otherwise.
    const void* identity() const { return object; }
    // The transform written to, for the transform kinds; null otherwise.
    Transform* transform() const;
    bool IsRotation() const { return what == Kind::Rotation || what == Kind::LocalRotation; }

    // False once the scene object (or the component) it writes to is destroyed or about to be.
    bool IsAlive() const;
    glm::vec4 Read() const;
    void Write(const glm::vec4& value) const;

private:
    static TweenTarget OfTransform(Kind kind, Transform& transform);
    static TweenTarget OfComponent(Kind kind, Component& component, void* concrete);

    Kind what = Kind::None;
    void* object = nullptr;
    std::weak_ptr<GameObject> owner;
    GameObject* ownerObject = nullptr;    // read only while owner has not expired
    bool watched = false;                 // owner is set; getter/setter and material tweens watch nothing
    const Component* component = nullptr; // the component written to, which can go before its object
    int axis = 0;
    std::string property;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<glm::vec4()> getColor;
    std::function<void(const glm::vec4&)> setColor;
};

} // namespace engine
