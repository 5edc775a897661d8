/*
 * Both leaves move relative to the closed positions Awake records, and each slide goes through
 * SlideLeaf, which first kills the leaf's running tween so that two never pull at once.
 */
#include "game/buses/BusDoor.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

void BusDoor::Awake() {
    if (busDoorR != nullptr) {
        originalPosR = busDoorR->localPosition();
    }
    if (busDoorL != nullptr) {
        originalPosL = busDoorL->localPosition();
    }
}

void BusDoor::BusDoorOpen() {
    SlideLeaf(busDoorR, originalPosR, originalPosR + glm::vec3(doorValueX, 0.0f, -doorValueZ), true);
    SlideLeaf(busDoorL, originalPosL, originalPosL + glm::vec3(doorValueX, 0.0f, doorValueZ), true);
}

void BusDoor::BusDoorClose() {
    SlideLeaf(busDoorR, originalPosR, originalPosR, false);
    SlideLeaf(busDoorL, originalPosL, originalPosL, false);
}

void BusDoor::SlideLeaf(engine::Transform* leaf, glm::vec3 closed, glm::vec3 to, bool fromClosed) {
    if (leaf == nullptr) {
        return;
    }
    engine::Tweens::Kill(leaf);
    // Opening replays the whole slide from closed; closing starts wherever the leaf stands, so a
    // half-open door does not jump.
    if (fromClosed) {
        leaf->SetLocalPosition(closed);
    }
    engine::Tweens::LocalMove(*leaf, to, ANIMATION_DURATION).SetEase(engine::Ease::Linear);
}
