#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// What buses and seat rows see of a passenger. A passenger component answers with its own scene object
// and transform (override both to return Component::gameObject() and Component::transform()).
class IPassenger {
public:
    virtual ~IPassenger() = default;

    // The passenger's scene object; seat rows reparent and show or hide it.
    virtual engine::GameObject& gameObject() const = 0;
    // The passenger's transform.
    virtual engine::Transform& transform() const = 0;
    // Removes the passenger from play: back to its pool (a queue passenger) or to its area, hidden.
    virtual void Destroy() = 0;
};
