#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

// A door of two sliding leaves that open outwards and apart.
class BusDoor : public engine::Component {
public:
    static constexpr float ANIMATION_DURATION = 0.4f; // seconds of game time to open or close

    engine::Transform* busDoorR = nullptr; // right leaf
    engine::Transform* busDoorL = nullptr; // left leaf
    float doorValueX = 0.0f;               // opening offset along the bus's local x, world units
    float doorValueZ = 0.0f;               // how far each leaf slides apart along local z, world units
    glm::vec3 originalPosR{0.0f};          // closed local positions, recorded on creation
    glm::vec3 originalPosL{0.0f};

    // Restarts the opening from the closed position.
    virtual void BusDoorOpen();
    // Slides both leaves back to their closed positions.
    virtual void BusDoorClose();

protected:
    void Awake() override;

private:
    // Kills the leaf's tweens, puts it at its closed position first when asked, and slides it to `to`.
    void SlideLeaf(engine::Transform* leaf, glm::vec3 closed, glm::vec3 to, bool fromClosed);
};
