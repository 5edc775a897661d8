/*
 * Fills a row seat by seat and lays the whole row out again on every boarding. The count and the
 * list grow together, and Reset empties both, because the layout loop uses the count to index the
 * list.
 */
#include "game/buses/PassangerLine.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/IPassenger.h"

#include <glm/gtc/quaternion.hpp>

void PassangerLine::PassangerAdded(IPassenger& passanger) {
    engine::GameObject& newest = passanger.gameObject();
    if (passangerCount >= static_cast<int>(linePositions.size())) {
        engine::Log::Warning("Seat row '{}' has no seat left for '{}'", gameObject().name, newest.name);
        return;
    }
    ++passangerCount;
    newest.SetActive(false);
    newest.transform().SetParent(&transform());
    stickmansList.push_back(newest.weak_from_this());
    // A leftover tween would pull the figure off its seat. Killing it has to come before DropIn,
    // which starts a new one.
    engine::Tweens::Kill(&newest.transform());

    // seated figures face the back of the row
    const glm::quat facing = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < passangerCount; ++i) {
        if (auto figure = stickmansList[i].lock()) {
            figure->SetActive(true);
            // The seat's local position is reused under the row, so seats must be given in the
            // row's own space.
            figure->transform().SetLocalPosition(linePositions[i]->localPosition());
            figure->transform().SetLocalRotation(facing);
        }
    }
    SeatedPassengers::DropIn(newest.transform(), particle);
}

void PassangerLine::DisableAllPassangers() {
    SeatedPassengers::HideAll(stickmansList);
}

void PassangerLine::Reset() {
    passangerCount = 0;
    stickmansList.clear();
}

void PassangerLine::DestroyStickmans() {
    SeatedPassengers::DestroyAll(stickmansList);
}
