#include "game/buses/PassengerSitLine.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/buses/IPassenger.h"

#include <glm/gtc/quaternion.hpp>

void PassengerSitLine::PassangerAdded(IPassenger& passanger) {
    if (passangerCount >= static_cast<int>(Points.size())) {
        engine::Log::Warning("Seat line '{}' has no free seat for '{}'", gameObject().name,
                             passanger.gameObject().name);
        return;
    }
    engine::GameObject& seated = passanger.gameObject();
    seated.transform().SetParent(&transform());
    stickmansList.push_back(&seated);
    const engine::Transform& point = *Points[passangerCount];
    seated.transform().SetPosition(point.position());
    // facing opposite to the seat point's forward direction
    seated.transform().SetRotation(point.rotation() *
                                   glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    ++passangerCount;
}

void PassengerSitLine::DisableAllPassangers() {
    for (engine::GameObject* figure : stickmansList) {
        if (figure != nullptr && !figure->IsDestroyed()) {
            figure->SetActive(false);
        }
    }
}

void PassengerSitLine::Restore() {
    passangerCount = 0;
    stickmansList.clear();
}
