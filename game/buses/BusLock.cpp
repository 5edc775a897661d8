#include "game/buses/BusLock.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void BusLock::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    if (isActive) {
        Restore();
    }
}

void BusLock::Restore() {
    ++restoreCount; // an opening still under way no longer hides the lock
    seq.Kill();
    if (LockGFX != nullptr && initialPosition != glm::vec3(0.0f)) {
        LockGFX->SetLocalPosition(initialPosition);
    }
}

bool BusLock::IsShaking() const {
    return seq.IsPlaying();
}

void BusLock::Shake() {
    if (LockGFX == nullptr) {
        return;
    }
    if (initialPosition == glm::vec3(0.0f)) {
        initialPosition = LockGFX->localPosition();
    }
    if (seq.IsPlaying()) {
        return;
    }
    const float startY = initialPosition.y;
    seq = engine::Tweens::Sequence();
    for (int i = 0; i < 3; ++i) {
        seq.Append(engine::Tweens::LocalMoveAxis(*LockGFX, engine::Axis::Y, startY - yMove, duration));
        seq.Append(
            engine::Tweens::LocalMoveAxis(*LockGFX, engine::Axis::Y, startY + 2.0f * yMove, 2.0f * duration));
        seq.Append(engine::Tweens::LocalMoveAxis(*LockGFX, engine::Axis::Y, startY, duration));
    }
}

engine::Task<> BusLock::Unlock() {
    const int opening = restoreCount;
    std::weak_ptr<engine::GameObject> self = gameObject().weak_from_this();
    co_await engine::Tasks::DelayMs(delay);
    auto alive = self.lock();
    if (alive == nullptr || alive->IsDestroyed() || opening != restoreCount) {
        co_return; // the bus was placed again or removed meanwhile
    }
    gameObject().SetActive(false);
}
