#include "game/passengers/AsyncAnimatorStarter.h"

#include "engine/platform/Random.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/Run.h"

namespace {
constexpr float kMaxStartDelay = 2.0f; // seconds of game time
}

void AsyncAnimatorStarter::OnEnable() {
    engine::Animator* animator = gameObject().GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    animator->SetEnabled(false);
    pendingStart = Run::After(engine::Random::Global().Range(0.0f, kMaxStartDelay),
                              [animator] { animator->SetEnabled(true); });
}

void AsyncAnimatorStarter::OnDisable() {
    // the animator may go with this object before the delay ends; the next enable schedules it anew
    if (pendingStart) {
        pendingStart->abort = true;
        pendingStart.reset();
    }
}
