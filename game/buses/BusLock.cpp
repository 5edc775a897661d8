#include "game/buses/BusLock.h"

#include "engine/async/Wait.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/BusChain.h"
#include "game/buses/PadlockAnimator.h"

#include <algorithm>

void BusLock::Awake() {
    // the rest pose is the template's: taken at a shake it could be a pose of an opening or a shake
    if (LockGFX != nullptr) {
        initialPosition = LockGFX->localPosition();
        restRecorded = true;
    }
}

void BusLock::OnDisable() {
    ++restoreCount;
    seq.Kill();
}

void BusLock::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    if (isActive) {
        Restore();
    }
}

void BusLock::Restore() {
    ++restoreCount; // an opening still under way no longer hides the lock
    seq.Kill();
    if (LockGFX != nullptr && restRecorded) {
        LockGFX->SetLocalPosition(initialPosition);
    }
    if (lockAnimator != nullptr) {
        lockAnimator->SetTrigger("Locked");
    }
    for (BusChain* chain : chains) {
        chain->Restore(unlockDuration);
    }
}

bool BusLock::IsShaking() const {
    return seq.IsPlaying();
}

void BusLock::Shake() {
    if (LockGFX == nullptr || seq.IsPlaying()) {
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
    for (BusChain* chain : chains) {
        chain->Shake(xRotate, duration);
    }
}

engine::Task<> BusLock::Unlock() {
    const int opening = restoreCount;
    // polled from the frame itself: nothing the scheduler keeps refers to the lock
    std::weak_ptr<engine::GameObject> self = gameObject().weak_from_this();
    auto stillOpening = [&self, opening, this] {
        auto alive = self.lock();
        return alive != nullptr && !alive->IsDestroyed() && opening == restoreCount;
    };
    unlockTasks.clear();
    seq.Kill();
    if (lockAnimator != nullptr) {
        lockAnimator->SetTrigger("Unlock");
    }
    co_await engine::WaitForSeconds(static_cast<float>(delay) / 1000.0f);
    if (!stillOpening()) {
        co_return; // the bus was placed again or removed meanwhile
    }
    for (BusChain* chain : chains) {
        unlockTasks.push_back(chain->Unlock(unlockDuration));
    }
    do {
        if (std::all_of(unlockTasks.begin(), unlockTasks.end(),
                        [](const engine::Task<>& t) { return t.IsDone(); })) {
            gameObject().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    } while (stillOpening());
}
