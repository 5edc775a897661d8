// The bus's animations and effects: the fill sequence, the start shake and idle bob, the roof and
// driving effects, the static decorations and the feedback of a bus that may not move.
#include "game/buses/Bus.h"

#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/BusLock.h"
#include "game/buses/ColorSymbolMark.h"
#include "game/buses/PassangerLine.h"
#include "game/buses/PassengerSitLine.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/flow/LevelPool.h"
#include "game/sound/SoundEffects.h"
#include "game/ui/GameUI.h"

namespace {

constexpr float kRoofDrop = 5.0f;          // world units the roof falls onto a full bus
constexpr float kRoofDropDuration = 0.5f;  // seconds
constexpr float kSeatsEmptyDelay = 0.35f;  // real seconds from the fill to removing the seated passengers
// At normal game speed this is 0.1 s after the roof lands, so the shake does not overlap the fall.
constexpr float kStartShakeDelay = 0.6f;   // real seconds from the fill to the start shake
constexpr float kShakeRoll = 3.5f;         // degrees of roll each way
constexpr float kShakeStep = 0.075f;       // seconds per swing
constexpr float kIdleBobDuration = 0.2f;   // seconds per half bob
constexpr float kDecorationShrink = 0.75f; // seconds for the static decorations to shrink away

// Four swings of the roll either way, then level again over `settle` seconds, keeping pitch and yaw.
engine::SequenceHandle RollShake(engine::Transform& bus, float settle) {
    glm::vec3 angles = bus.localEulerAngles();
    // A shake cut short can leave some roll behind; clearing it makes every shake start level and
    // keeps the leftover out of the new one.
    angles.z = 0.0f;
    bus.SetLocalEulerAngles(angles);
    engine::SequenceHandle shake = engine::Tweens::Sequence();
    // The swings run one after another, 0 to 3.5, -3.5, 3.5 and -3.5 degrees, taking 4 * 0.075 =
    // 0.3 s before the settling step.
    for (float roll : {kShakeRoll, -kShakeRoll, kShakeRoll, -kShakeRoll}) {
        shake.Append(engine::Tweens::LocalRotate(bus, {angles.x, angles.y, roll}, kShakeStep));
    }
    shake.Append(engine::Tweens::LocalRotate(bus, {angles.x, angles.y, 0.0f}, settle));
    return shake;
}

} // namespace

void Bus::ChangeShapeOfBus(int i) {
    // i is compared as a passenger count: with a maximum of 10, a call with 9 does nothing and a
    // call with 10 starts the fill sequence.
    if (i < MaxPassengerCount) {
        return;
    }
    _eventBus->Fire(GameEvents::OnBusFilled{});
    DropIn(topPart, topPartRestPosition);
    // Both delayed calls capture this, so their handles are kept for KillTweens to cancel them;
    // otherwise they would still act on a bus that has been cleared in the meantime.
    shapeChangeTween = engine::Tweens::DelayedCall(
        kSeatsEmptyDelay,
        [this] {
            PlayTopPartParticle();
            for (PassangerLine* line : fakePassangersLineList) {
                line->DestroyStickmans();
            }
            if (passengerSitLine != nullptr) {
                passengerSitLine->DestroyStickmans();
            }
        },
        true);
    busStartTween = engine::Tweens::DelayedCall(
        kStartShakeDelay, [this] { BusStartAnim(); }, true);
}

void Bus::DropIn(engine::MeshRenderer* part, glm::vec3 restPosition) {
    if (part == nullptr) {
        return;
    }
    engine::Transform& piece = part->transform();
    // An earlier drop has to stop before the part is lifted, or its tween would go on writing the
    // height along with the new one.
    engine::Tweens::Kill(&piece);
    piece.SetLocalPosition(restPosition + glm::vec3(0.0f, kRoofDrop, 0.0f));
    part->gameObject().SetActive(true);
    engine::Tweens::LocalMoveAxis(piece, engine::Axis::Y, restPosition.y, kRoofDropDuration)
        .SetEase(engine::Ease::Linear);
    // The mark uses the same drop height, duration and easing as the part, so the two come down
    // together. With no part, the early return leaves the mark where it is.
    if (symbolMark != nullptr) {
        engine::Transform& mark = symbolMark->transform();
        engine::Tweens::Kill(&mark);
        mark.SetLocalPosition(symbolRestPosition + glm::vec3(0.0f, kRoofDrop, 0.0f));
        engine::Tweens::LocalMoveAxis(mark, engine::Axis::Y, symbolRestPosition.y, kRoofDropDuration)
            .SetEase(engine::Ease::Linear);
    }
}

void Bus::BusStartAnim() {
    busStartSequence = RollShake(transform(), 0.05f);
    // Tells KillTweens that a start sequence exists, so that it kills it and levels the bus.
    startShakeBuilt = true;
    busStartSequence.OnComplete([this] { BusIdleAnim(); });
}

void Bus::BusIdleAnim() {
    if (busBody == nullptr) {
        return;
    }
    // The bob moves only the body, a separate transform, and so leaves the position of the bus
    // itself free for dragging and driving.
    engine::Transform& body = busBody->transform();
    engine::Tweens::Kill(&body);
    const glm::vec3 angles = transform().localEulerAngles();
    transform().SetLocalEulerAngles({angles.x, angles.y, 0.0f});
    // Has to come before the tween, whose target is read from the body's current height. With a
    // rest height of 0.5 and a bob of 0.1 the body swings between 0.5 and 0.6; restarted from 0.6
    // without this reset, it would swing up to 0.7.
    SetBusBodyPosition();
    engine::Tweens::LocalMoveAxis(body, engine::Axis::Y, body.localPosition().y + busBodyAnimSize,
                                  kIdleBobDuration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(engine::TweenTiming::kEndless, engine::LoopType::Yoyo);
}

void Bus::SetBusBodyPosition() {
    if (busBody == nullptr) {
        return;
    }
    engine::Transform& body = busBody->transform();
    // Zero stands for "not recorded yet": the first call stores the body's position, and once a
    // non-zero one is stored, later calls put the body back there.
    if (bodyStartPos == glm::vec3(0.0f)) {
        bodyStartPos = body.localPosition();
    } else {
        body.SetLocalPosition(bodyStartPos);
    }
}

void Bus::PlayTopPartParticle() {
    if (topPartParticle == nullptr) {
        return;
    }
    engine::GameObject& effect =
        LevelPool::Spawn(*topPartParticle, transform().position(), transform().rotation(), &transform());
    if (topPartParticlePoint != nullptr) {
        // One local position is copied to another, so the effect lands on the point only if the
        // point's parent has the same pose as the effect's.
        effect.transform().SetLocalPosition(topPartParticlePoint->localPosition());
    }
    if (auto* particle = effect.GetComponent<engine::ParticleSystem>()) {
        particle->Play();
    }
}

void Bus::PlayTopPartParticle(glm::vec3 position) {
    if (topPartParticle == nullptr) {
        return;
    }
    // Here the caller's position is used as given and topPartParticlePoint plays no part.
    engine::GameObject& effect =
        LevelPool::Spawn(*topPartParticle, position, transform().rotation(), &transform());
    if (auto* particle = effect.GetComponent<engine::ParticleSystem>()) {
        particle->Play();
    }
}

void Bus::SetCarParticle(bool b) {
    for (engine::ParticleSystem* particle : carParticle) {
        particle->gameObject().SetActive(b);
        if (b) {
            particle->Play();
        }
    }
}

void Bus::SetWheelTrail(bool b) {
    for (engine::TrailRenderer* trail : wheelTrails) {
        trail->Clear(); // a trail shown again must not streak from where the bus stood last
        trail->gameObject().SetActive(b);
    }
}

void Bus::SetStaticBusItems(bool show, bool isLevelStart) {
    if (staticBusItems == nullptr) {
        return;
    }
    // Outside a level start the container keeps its active state, so hiding shows the decorations
    // shrinking for 0.75 s instead of making them vanish at once.
    if (isLevelStart) {
        staticBusItems->SetActive(show);
    }
    for (engine::Transform* child : staticBusItems->transform().Children()) {
        // A shrink still under way would otherwise pull a child back towards 0 after its scale was
        // reset to 1.
        engine::Tweens::Kill(child);
        if (show) {
            child->SetLocalScale(glm::vec3(1.0f));
        } else {
            engine::Tweens::Scale(*child, 0.0f, kDecorationShrink);
        }
    }
}

void Bus::LockedBusFeedback() {
    // Played before the checks that ignore a press during a running shake, so a static or locked
    // bus sounds at each call even when it does not shake anew.
    if (currentLockType == BusLockType::Static || currentLockType == BusLockType::Lock) {
        SoundEffects::Play(GameSound::Refusal);
    }
    switch (currentLockType) {
    case BusLockType::Static:
        StaticBusFeedBack();
        break;
    case BusLockType::Lock:
        if (busLock != nullptr) {
            busLock->Shake();
        }
        if (GameUI* hud = GameUI::Instance()) {
            hud->LockedBusFeedback();
        }
        break;
    case BusLockType::Mud:
        break;
    default:
        engine::Log::Error("Unknow lock type?");
        break;
    }
}

void Bus::StaticBusFeedBack() {
    if (isStaticBusFeedbackContinue) {
        return;
    }
    if (GameUI* hud = GameUI::Instance()) {
        hud->StaticBusFeedback();
    }
    isStaticBusFeedbackContinue = true;
    seqd.Kill();
    // Clears the bus's own tweens before RollShake adds new ones to the same transform; the other
    // way round, the new shake would be killed too.
    engine::Tweens::Kill(&transform());
    // Settling takes 0.0375 s, so an undisturbed shake lasts 0.3375 s, and calls during that time
    // return at the flag above.
    seqd = RollShake(transform(), kShakeStep / 2.0f);
    // cleared also when the shake is cut short, so that the bus can shake again
    seqd.OnKill([this] { isStaticBusFeedbackContinue = false; });
}

void Bus::KillTweens() {
    engine::Tweens::Kill(&transform());
    if (busBody != nullptr) {
        engine::Tweens::Kill(&busBody->transform());
    }
    if (topPart != nullptr) {
        engine::Tweens::Kill(&topPart->transform());
    }
    if (symbolMark != nullptr) {
        engine::Tweens::Kill(&symbolMark->transform());
    }
    if (startShakeBuilt) {
        // Resets pitch and yaw along with the roll, so a heading the bus needs must be set after
        // this call.
        transform().SetLocalEulerAngles(glm::vec3(0.0f));
        busStartSequence.Kill();
    }
    // The delayed calls are tied to no transform, so the kills by target above do not reach them.
    shapeChangeTween.Kill();
    busStartTween.Kill();
}
