/*
 * Seats passengers by world position at successive seat points. The next seat is tracked by
 * passangerCount, not by the list's size: after DestroyStickmans with 6 seated the list is empty,
 * but the next passenger still goes to Points[6]. Restore starts again at Points[0].
 */
#include "game/buses/PassengerSitLine.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/IPassenger.h"

#include <glm/gtc/quaternion.hpp>

void PassengerSitLine::PassangerAdded(IPassenger& passanger) {
    engine::GameObject& newest = passanger.gameObject();
    if (passangerCount >= static_cast<int>(Points.size())) {
        engine::Log::Warning("Seat line '{}' has no seat left for '{}'", gameObject().name, newest.name);
        return;
    }
    newest.transform().SetParent(&transform());
    stickmansList.push_back(newest.weak_from_this());
    engine::Tweens::Kill(&newest.transform());

    // seated figures face against the seat point's forward direction
    const engine::Transform& point = *Points[passangerCount];
    newest.transform().SetPosition(point.position());
    // Multiplied on the right, the half turn is about the seat point's own y axis, whichever way
    // the point is rotated.
    newest.transform().SetRotation(point.rotation() *
                                   glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    SeatedPassengers::DropIn(newest.transform(), particle);
    // Counted last, since the old value picked the seat above.
    ++passangerCount;
}

void PassengerSitLine::DisableAllPassangers() {
    SeatedPassengers::HideAll(stickmansList);
}

void PassengerSitLine::Restore() {
    passangerCount = 0;
    stickmansList.clear();
}

void PassengerSitLine::DestroyStickmans() {
    SeatedPassengers::DestroyAll(stickmansList);
    stickmansList.clear();
}
