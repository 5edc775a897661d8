#pragma once

#include "engine/scene/Component.h"
#include "game/buses/IPassenger.h"
#include "game/core/GameTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace engine {
class Animator;
class MeshRenderer;
} // namespace engine
class Bus;
class ColorSymbolMark;
class WaypointNode;

// The people-area passenger: sits in its area until a bus of its colour is dropped beside it, then
// walks over the area's waypoints to the bus's nearer door. Animated by the engine animator.
class PassengerOld : public engine::Component, public IPassenger {
public:
    static constexpr float kWaypointJitter = 0.25f; // world units of random offset on x and z
    static constexpr float kSecondsPerUnit = 0.09f; // walk seconds per world unit and per waypoint
    static constexpr float kMinDelayShare = 0.1f;   // start delay: r x (waypoints - 1) x 0.5 s,
    static constexpr float kMaxDelayShare = 0.2f;   // r uniform in [0.1, 0.2]

    engine::Animator* animator = nullptr;                // plays "OldIdle", "OldWalk", "OldSit", "OldBusSit"
    engine::MeshRenderer* bodyRenderer = nullptr;        // its own material copy shows the colour
    ColorSymbolMark* symbolMark = nullptr;               // optional colour-blind mark
    PassengerPoint passengerPoint = PassengerPoint::Top; // the area exit it leaves by
    ColorsEnum currentColor = ColorsEnum::None;
    bool IsPassengerOnBus = false; // sent to a bus

    // Clears IsPassengerOnBus; the first call records the parent and local pose, later ones return to
    // them at scale 1, active. Then it sits.
    void Init();
    // Tints the body with the colour's material from the colour manager.
    void SetColor(ColorsEnum color);
    // Reserves a seat on the bus at once, then walks through the waypoints (jittered) to the bus's
    // nearer door and boards, and then calls `arrived` (when given). With no waypoints it walks straight
    // to the door.
    void MoveFromPath(const std::vector<WaypointNode*>& waypoints, Bus& bus,
                      std::function<void()> arrived = {});
    // On its way to a bus: sent and not yet boarded.
    bool IsWalking() const { return isWalking; }

    void Idle();
    void Walk();
    void Sit();
    void SitBus();

    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    engine::Transform& transform() const override { return Component::transform(); }
    // Back to its recorded parent and local pose, hidden.
    void Destroy() override;

protected:
    // A walk in progress ends without arriving (its area is being cleared).
    void OnDisable() override;

private:
    void ReturnToInitialPlace();
    void PlayState(int stateHash);

    bool hasInitialPlace = false;
    bool isWalking = false;
    engine::Transform* initialParent = nullptr;
    glm::vec3 initialLocalPosition{0.0f};
    glm::quat initialLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
