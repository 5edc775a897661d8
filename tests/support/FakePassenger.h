#pragma once

#include "engine/scene/Component.h"
#include "game/buses/IPassenger.h"

#include <string>

namespace engine {
class Scene;
}

namespace testing_support {

// A passenger that only does what buses and seat rows ask of one: Destroy() counts the call and hides
// the figure, as a passenger going back to its pool would be hidden.
class FakePassenger : public engine::Component, public IPassenger {
public:
    // A fresh passenger object at the world origin.
    static FakePassenger& Create(engine::Scene& scene, const std::string& name);

    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    engine::Transform& transform() const override { return Component::transform(); }
    void Destroy() override;

    int destroyCount = 0; // Destroy() calls so far
};

} // namespace testing_support
