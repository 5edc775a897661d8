/*
 * Runs a queue passenger whose place is a single number, its distance along the spline. An advance
 * tweens that number, and each step goes through SetDistance, which turns and places the object. A
 * finished advance leaves a short delayed call that brings the idle clip back, so stopping a
 * passenger means killing both. For reuse from the pool, OnDisable clears rotations, tweens and
 * clip, and SetPassanger readies the object again.
 */
#include "game/passengers/Passanger.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tweens.h"
#include "game/buses/Bus.h"
#include "game/buses/ColorManager.h"
#include "game/buses/ColorSymbolMark.h"
#include "game/flow/LevelPool.h"
#include "game/passengers/AnimatedMeshController.h"

namespace {
const std::string kIdle = "Idle";
const std::string kRun = "Run";
const std::string kSit = "Sit";
} // namespace

void Passanger::SetPassanger() {
    engine::Tweens::Kill(&transform());
    animator->StopCoroutine();
    PlayIdleAnim();
    splinePositioner->SetEnabled(true);
}

void Passanger::SetColor(ColorsEnum clr) {
    color = clr;
    if (symbolMark != nullptr) {
        symbolMark->Show(clr);
    }
    // Read once, before the first tint replaces it. A passenger recoloured after pooling is then
    // tinted from its original material, not from its previous colour.
    if (!untintedKnown) {
        untinted = bodyRenderer->sharedMaterial();
        untintedKnown = true;
    }
    ColorManager* colors = ColorManager::Instance();
    engine::Material* material = colors ? colors->TintedMaterial(untinted, clr) : nullptr;
    if (material == nullptr) {
        engine::Log::Error("Passanger {}: no material for colour {}", gameObject().name, EnumName(clr));
        return;
    }
    bodyRenderer->SetSharedMaterial(material);
}

bool Passanger::IsSuitableBus(Bus& bus) const {
    return !bus.IsItemFull() && bus.CurrentColor() == color && !bus.isSelected && !bus.IsInsideTunnel;
}

void Passanger::PlayIdleAnim() {
    animator->Play(kIdle, true);
}

void Passanger::PlayRunAnim(bool isRunningOnPath) {
    animator->Play(kRun, true);
}

void Passanger::PlaySitAnim() {
    transform().GetChild(0)->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    animator->Play(kSit, true);
}

void Passanger::SetDistance(float f) {
    distance = f;
    // Turned before it is placed, so that the placing is the last change and the positioner finds the
    // passenger where it left it, rather than placing it again.
    const engine::SplinePath* path = splinePositioner->path();
    if (path != nullptr && splinePositioner->isActiveAndEnabled()) {
        // Distance falls towards the head end, so facing the way it walks means looking against
        // the path's direction.
        transform().LookAlong(-path->DirectionAtDistance(f));
    }
    splinePositioner->SetDistance(f);
}

// With an advance from 10 to 8 under way and the passenger at 9, a further 2 leads to 6, not 7.
// The end is worked out before AdvanceTo kills the running tween, which would make it look
// inactive.
void Passanger::SubstractDistance(float f, float time) {
    // An advance cut short still counts in full: where a passenger comes to rest must not depend on how
    // many frames the advance had before the next one came.
    AdvanceTo((runningDistanceTween.IsActive() ? advanceEnd : distance) - f, time);
}

void Passanger::AdvanceTo(float end, float time) {
    // A leftover idle call would otherwise switch the clip in the middle of the new advance.
    KillTweens();
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Error("{}", gameObject().name);
        engine::Log::Error("passenger aktif değil!! + time:{} ({})", time, gameObject().name);
        return;
    }
    advanceEnd = end;
    // Bound to the transform, so that the kill by transform in SetPassanger reaches it too.
    runningDistanceTween =
        engine::Tweens::To([this] { return distance; }, [this](float value) { SetDistance(value); },
                           advanceEnd, time)
            .SetEase(engine::Ease::Linear)
            .SetTarget(&transform())
            .OnStart([this] { PlayRunAnim(false); })
            .OnComplete([this, time] {
                if (!gameObject().activeInHierarchy()) {
                    engine::Log::Error("passenger aktif değil!! + time:{} ({})", time, gameObject().name);
                    return;
                }
                // An advance that starts within this delay kills the call. The run clip was the
                // last one asked for, so it then plays on without a restart.
                pendingIdleCall = engine::Tweens::DelayedCall(
                                      kIdleDelay, [this] { PlayIdleAnim(); }, true)
                                      .SetTarget(&transform());
            });
}

void Passanger::KillTweens() {
    if (runningDistanceTween.IsActive()) {
        runningDistanceTween.Kill();
    }
    if (pendingIdleCall.IsActive()) {
        pendingIdleCall.Kill();
    }
}

void Passanger::StopLineRendererCoroutine() {
    StopAllRoutines();
    if (pathLine != nullptr) {
        pathLine->SetActive(false);
    }
}

void Passanger::Destroy() {
    LevelPool::Despawn(gameObject());
}

void Passanger::OnDisable() {
    // Undoes the half turn made for sitting, so the next use of the pooled object does not start
    // with its visual backwards.
    if (transform().childCount() > 0) {
        transform().GetChild(0)->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    KillTweens();
    animator->StopCoroutine();
}

void Passanger::OnDestroy() {
    // the advance writes through this component: it must not outlive it
    KillTweens();
}
