#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Transform;
}
class EventBus;

// The toll gate in the scenery by the lot's exit: its barrier is down while a level is played and lifts
// when the level is completed, as the buses drive off.
class Toolgate : public engine::Component {
public:
    static constexpr float kLiftSeconds = 0.2f;

    engine::Transform* barrier = nullptr; // turns about its local z to lift
    bool isReverse = false;               // lifts the other way

    // The barrier is lifted, or on its way up: not at its rest rotation of yaw 180.
    bool IsOpen() const;

protected:
    // Listens to level loads and completions from its creation until it is destroyed.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded();
    void OnLevelCompleted();

    EventBus* _eventBus = nullptr;
    engine::TweenHandle lift;
};
