#pragma once

#include "engine/scene/Component.h"

// Put on a world-space canvas (a tunnel's counter): when it is created it gives the canvas the main
// camera, unless the canvas already has a camera, and then removes itself.
class EventCameraAssigner : public engine::Component {
protected:
    void Awake() override;
};
