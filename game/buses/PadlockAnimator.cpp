/*
 * Plays a padlock's opening from named triggers. Awake records the rest pose, which Unlock
 * animates away from and ShowLocked puts back, so it has to run before the first trigger. opening
 * holds the one running sequence, and both triggers kill it before they touch the parts.
 */
#include "game/buses/PadlockAnimator.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kShackleLift = 0.45f; // world units the shackle rises when it opens
constexpr float kTwistDegrees = 25.0f;
} // namespace

void PadlockAnimator::Awake() {
    if (padlock != nullptr) {
        padlockScale = padlock->localScale();
        padlockRotation = padlock->localRotation();
    }
    if (shackle != nullptr) {
        shacklePosition = shackle->localPosition();
    }
}

void PadlockAnimator::OnDisable() {
    opening.Kill();
    // going with the scene, the padlock may be gone already
    if (!gameObject().IsDestroyed()) {
        ShowLocked();
    }
}

void PadlockAnimator::SetTrigger(std::string_view trigger) {
    if (trigger == "Locked") {
        state = "Locked";
        ShowLocked();
        return;
    }
    if (trigger != "Unlock") {
        engine::Log::Warning("PadlockAnimator: no trigger named \"{}\"", trigger);
        return;
    }
    state = "Unlock";
    opening.Kill();
    if (padlock == nullptr) {
        return;
    }
    opening = engine::Tweens::Sequence();
    if (shackle != nullptr) {
        opening.Append(engine::Tweens::LocalMoveAxis(*shackle, engine::Axis::Y,
                                                     shacklePosition.y + kShackleLift, kPopSeconds)
                           .SetEase(engine::Ease::OutBack));
    }
    // The twist is measured from the recorded rest, not the current pose, so a repeated Unlock
    // does not add another 25 degrees.
    const glm::vec3 rest = engine::Transform::QuatToEuler(padlockRotation);
    // Joined to the shackle's lift, so both run together for kPopSeconds; the shrink is appended
    // and waits for them.
    opening.Join(
        engine::Tweens::LocalRotate(*padlock, rest + glm::vec3(0.0f, 0.0f, kTwistDegrees), kPopSeconds));
    opening.Append(engine::Tweens::Scale(*padlock, 0.0f, kShrinkSeconds).SetEase(engine::Ease::InBack));
}

void PadlockAnimator::ShowLocked() {
    // A sequence left running would move the parts away from the rest pose again.
    opening.Kill();
    if (padlock != nullptr) {
        padlock->SetLocalScale(padlockScale);
        padlock->SetLocalRotation(padlockRotation);
    }
    if (shackle != nullptr) {
        shackle->SetLocalPosition(shacklePosition);
    }
}
