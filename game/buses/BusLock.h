#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

// The padlock on a locked bus: shown while the bus is locked, shaken when the player presses the bus,
// opened when the first passenger arrives.
class BusLock : public engine::Component {
public:
    static constexpr float unlockDuration = 0.05f; // seconds per step of the opening
    static constexpr int delay = 300;              // milliseconds of game time before the lock opens
    static constexpr float duration = 0.07f;       // seconds per step of the shake

    engine::Transform* LockGFX = nullptr; // the padlock graphic
    float yMove = 1.0f;                   // height of the shake's dip, world units
    float xRotate = 10.0f;                // degrees the chains swing in a shake
    glm::vec3 initialPosition{0.0f};      // the padlock's rest position, recorded at the first shake
    engine::SequenceHandle seq;           // the shake

    // Shows (and restores) or hides the lock object.
    void SetActive(bool isActive);
    // Puts the lock back to fully closed.
    void Restore();
    // Dips and lifts the padlock three times; a press during a shake does not restart it.
    void Shake();
    // Opens the lock and hides it; runs on the frame loop, nobody needs to wait for it.
    engine::Task<> Unlock();
    // A shake is playing.
    bool IsShaking() const;

private:
    int restoreCount = 0; // Restore calls so far; an opening started before the last one is void
};
