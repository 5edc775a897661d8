#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}
class BusController;
class EventBus;
class FakeBus;

// Turns the primary pointer into bus drags: a press picks a bus (refusing one that may not move), the
// held pointer steers it over the ground, the release drops it. The first accepted press of a level
// starts the level clock; a see-through ghost marks the dragged bus's start place.
class InputManager : public engine::Component {
public:
    static constexpr float rayLength = 400.0f; // world units of the picking and ground rays

    int busLayer = 0;                     // layer mask of the buses' colliders (scene setting)
    int groundLayer = 0;                  // layer mask of the ground (scene setting)
    EventBus* _eventBus = nullptr;        // resolved on creation
    BusController* currentItem = nullptr; // the bus being dragged, or none
    FakeBus* currentFakeBus = nullptr;    // its ghost, or none
    bool canClick = false;                // input is accepted
    bool isFirstInput = false;            // the next accepted press is the first of the level
    engine::Camera* cam = nullptr;        // casts the rays (scene setting; the main camera when unset)

    // Subscribes to the level events (run on creation).
    void Initialize();
    // Waits for the first press again: stops the clock, accepts input. Also after a bought continue.
    void FirstInputSet();

protected:
    void Awake() override;
    void Update() override;
    // A bus still lifted when input goes off is dropped where it is.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLevelEnded();
    void OnLevelFailed();
    void OnExtraTimeBougth();

    // A press: false ends the frame's processing (a bus that may not move was pressed).
    bool TryPickBus();
    // The held pointer: the lifted bus follows the ground point under it.
    void SteerBus();
    // Puts the lifted bus down (nothing without one).
    void ReleaseBus();
    void LeaveFakeBus();
    engine::Camera* RayCamera() const;
};
