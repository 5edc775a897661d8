#include "game/buses/BusChain.h"

#include "engine/async/FramePool.h"
#include "engine/async/Wait.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

#include <memory>

void BusChain::Awake() {
    if (mainChainHolder != nullptr) {
        initialRotation = mainChainHolder->localRotation();
        restRecorded = true;
    }
}

void BusChain::OnDisable() {
    unlockSeq.Kill();
    restoreSeq.Kill();
    seqc.Kill();
    // going with the scene, the links may be gone already
    if (restRecorded && !gameObject().IsDestroyed()) {
        mainChainHolder->SetLocalRotation(initialRotation);
    }
}

engine::Task<> BusChain::Unlock(float unlockDuration) {
    restoreSeq.Kill();
    unlockSeq.Kill();
    auto ended = std::allocate_shared<bool>(engine::FramePoolAllocator<bool>{}, false);
    unlockSeq = engine::Tweens::Sequence();
    if (mainChainHolder != nullptr) {
        for (int i = mainChainHolder->childCount() - 1; i >= 0; --i) {
            unlockSeq.Append(engine::Tweens::Scale(*mainChainHolder->GetChild(i), 0.0f, unlockDuration)
                                 .SetEase(engine::Ease::OutBack));
        }
    }
    if (bottomChainHolder != nullptr) {
        unlockSeq.Append(
            engine::Tweens::Scale(*bottomChainHolder, 0.0f, unlockDuration).SetEase(engine::Ease::OutBack));
    }
    // killed on the way (a restore, the bus going back to its pool) the opening is over all the same
    unlockSeq.OnComplete([ended] { *ended = true; }).OnKill([ended] { *ended = true; });
    // polled from the frame itself: nothing the scheduler keeps refers to the chain's object
    std::weak_ptr<engine::GameObject> self = gameObject().weak_from_this();
    while (!*ended) {
        co_await engine::NextFrame();
        auto alive = self.lock();
        if (alive == nullptr || alive->IsDestroyed()) {
            co_return;
        }
    }
}

void BusChain::Restore(float restoreDuration) {
    unlockSeq.Kill();
    restoreSeq.Kill();
    restoreSeq = engine::Tweens::Sequence();
    if (mainChainHolder != nullptr) {
        for (int i = 0; i < mainChainHolder->childCount(); ++i) {
            restoreSeq.Append(engine::Tweens::Scale(*mainChainHolder->GetChild(i), 1.0f, restoreDuration)
                                  .SetEase(engine::Ease::OutBack));
        }
    }
    if (bottomChainHolder != nullptr) {
        restoreSeq.Append(
            engine::Tweens::Scale(*bottomChainHolder, 1.0f, restoreDuration).SetEase(engine::Ease::OutBack));
    }
}

void BusChain::Shake(float xRotate, float duration) {
    if (mainChainHolder == nullptr || seqc.IsPlaying()) {
        return;
    }
    // absolute targets from the rest rotation: a swing cut short never shifts where the chain rests
    const glm::vec3 rest = engine::Transform::QuatToEuler(initialRotation);
    seqc = engine::Tweens::Sequence();
    for (int i = 0; i < 3; ++i) {
        seqc.Append(
            engine::Tweens::LocalRotate(*mainChainHolder, rest + glm::vec3(0.0f, 0.0f, xRotate), duration));
        seqc.Append(engine::Tweens::LocalRotate(*mainChainHolder, rest - glm::vec3(0.0f, 0.0f, xRotate),
                                                2.0f * duration));
        seqc.Append(engine::Tweens::LocalRotate(*mainChainHolder, rest, duration));
    }
}
