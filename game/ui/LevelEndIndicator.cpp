/*
 * Swings the needle's parent back and forth while the needle is enabled, and each frame turns the
 * parent's angle into a zone. Update compares that zone with the one held in current, so
 * highlights and reports to the screen happen on a change, not every frame.
 */
#include "game/ui/LevelEndIndicator.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/LevelCompletedMultiplier.h"
#include "game/ui/LevelCompletedUI.h"

void LevelEndIndicator::OnEnable() {
    engine::Transform* arm = transform().parent();
    if (arm == nullptr) {
        return;
    }
    // Set before the tween is made, since the swing runs from startAngle to kSwingAngle.
    arm->SetLocalEulerAngles({0.0f, 0.0f, startAngle});
    swing = engine::Tweens::LocalRotate(*arm, {0.0f, 0.0f, kSwingAngle}, kSwingSeconds)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void LevelEndIndicator::OnDisable() {
    swing.Kill();
    // Forgetting the zone makes the next showing report its first zone again, even if it is the
    // same one.
    if (current != nullptr) {
        current->SetHighlighted(false);
        current = nullptr;
    }
}

float LevelEndIndicator::Angle() const {
    const engine::Transform* arm = transform().parent();
    float angle = arm != nullptr ? arm->localEulerAngles().z : 0.0f;
    // An angle read as 271 becomes -89, while 180 stays 180.
    return angle > 180.0f ? angle - 360.0f : angle;
}

void LevelEndIndicator::Update() {
    const float angle = Angle();
    LevelCompletedMultiplier* under = nullptr;
    for (LevelCompletedMultiplier* zone : zones) {
        if (zone != nullptr && zone->Contains(angle)) {
            under = zone;
            break;
        }
    }
    // The first zone in the list wins where two overlap. Between zones under is null: the label
    // shrinks back but nothing is reported, so the screen keeps the last multiplier.
    if (under == current) {
        return;
    }
    if (current != nullptr) {
        current->SetHighlighted(false);
    }
    current = under;
    if (current != nullptr) {
        current->SetHighlighted(true);
        if (levelCompletedUI != nullptr) {
            levelCompletedUI->IndicatorChanged(current->multiplier);
        }
    }
}
