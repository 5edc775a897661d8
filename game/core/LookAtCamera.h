#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

// Turns its object to the camera's rotation each time it is enabled, so that a label in the world reads
// straight on.
class LookAtCamera : public engine::Component {
public:
    engine::Transform* cam = nullptr; // the camera's transform; unset: the main camera's

protected:
    void OnEnable() override;
};
