#include "game/buses/PassangerLine.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/buses/IPassenger.h"

#include <glm/gtc/quaternion.hpp>

void PassangerLine::PassangerAdded(IPassenger& passanger) {
    if (passangerCount >= static_cast<int>(linePositions.size())) {
        engine::Log::Warning("Seat row '{}' has no free seat for '{}'", gameObject().name,
                             passanger.gameObject().name);
        return;
    }
    ++passangerCount;
    engine::GameObject& seated = passanger.gameObject();
    seated.SetActive(false);
    seated.transform().SetParent(&transform());
    stickmansList.push_back(&seated);
    // facing opposite to the row's forward direction: towards the back of the row
    const glm::quat facing = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < passangerCount; ++i) {
        engine::Transform& figure = stickmansList[i]->transform();
        stickmansList[i]->SetActive(true);
        figure.SetLocalPosition(linePositions[i]->localPosition());
        figure.SetLocalRotation(facing);
    }
}

void PassangerLine::DisableAllPassangers() {
    for (engine::GameObject* figure : stickmansList) {
        if (figure != nullptr && !figure->IsDestroyed()) {
            figure->SetActive(false);
        }
    }
}

void PassangerLine::Reset() {
    passangerCount = 0;
    stickmansList.clear();
}
