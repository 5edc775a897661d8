/*
 * Moves the barrier in answer to level events: a load puts it down at yaw 180 at once, a
 * completion tweens it 90 degrees about z over 0.2 s. One handle holds the lift, so either event
 * first stops a lift still running.
 */
#include "game/buses/Toolgate.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {
constexpr float kLiftDegrees = 90.0f;
}

void Toolgate::Awake() {
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &Toolgate::OnLevelLoaded);
    _eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &Toolgate::OnLevelCompleted);
}

void Toolgate::OnDestroy() {
    lift.Kill();
    _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &Toolgate::OnLevelLoaded);
    _eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &Toolgate::OnLevelCompleted);
}

bool Toolgate::IsOpen() const {
    // away from its rest rotation by more than about a degree
    const glm::quat down = engine::Transform::EulerToQuat({0.0f, 180.0f, 0.0f});
    // The dot product is the cosine of half the angle between the rotations: 1 degree gives about
    // 0.99996, a full lift about 0.707. The absolute value is needed because q and -q are the same
    // rotation.
    return barrier != nullptr && std::abs(glm::dot(down, barrier->localRotation())) < 0.99996f;
}

void Toolgate::OnLevelLoaded() {
    // a lift still under way from the last level ends here, down
    lift.Kill();
    if (barrier != nullptr) {
        barrier->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    }
}

void Toolgate::OnLevelCompleted() {
    if (barrier == nullptr) {
        return;
    }
    lift.Kill();
    lift = engine::Tweens::LocalRotate(*barrier, {0.0f, 180.0f, isReverse ? -kLiftDegrees : kLiftDegrees},
                                       kLiftSeconds);
}
