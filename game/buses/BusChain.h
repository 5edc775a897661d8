#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
}

// One chain across a locked bus: its links (the children of mainChainHolder) and the ring they hang from
// (bottomChainHolder). It shrinks away link by link, last to first, when the lock opens, grows back first
// to last when the lock closes again, and swings when the player presses the locked bus.
class BusChain : public engine::Component {
public:
    engine::Transform* mainChainHolder = nullptr;
    engine::Transform* bottomChainHolder = nullptr;
    engine::SequenceHandle seqc; // the swing
    glm::quat initialRotation{1.0f, 0.0f, 0.0f,
                              0.0f}; // mainChainHolder's rest rotation, recorded on creation

    // Shrinks every link to nothing, last to first, then the ring, each over `unlockDuration` seconds.
    // The task ends when that has played, or when it is cut short by a restore or by the chain going.
    engine::Task<> Unlock(float unlockDuration);
    // Stops an opening under way and grows every link back, first to last, then the ring.
    void Restore(float restoreDuration);
    // Swings the links three times by `xRotate` degrees about their local z, `duration` seconds a swing;
    // a press while it swings does not restart it. Each swing ends at the rest rotation.
    void Shake(float xRotate, float duration);
    // The chain is opening.
    bool IsOpening() const { return unlockSeq.IsActive(); }

protected:
    void Awake() override;
    // Back in the pool with its bus: every sequence stops, a pending opening ends.
    void OnDisable() override;

private:
    engine::SequenceHandle unlockSeq;
    engine::SequenceHandle restoreSeq;
    bool restRecorded = false;
};
