#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Transform;
}
class BusChain;
class PadlockAnimator;

// The padlock and chains on a locked bus: shown while the bus is locked, shaken when the player presses
// the bus, opened when the first passenger arrives.
class BusLock : public engine::Component {
public:
    static constexpr float unlockDuration = 0.05f; // seconds per step of the opening
    static constexpr int delay = 300;              // milliseconds of game time before the chains open
    static constexpr float duration = 0.07f;       // seconds per step of the shake

    std::vector<BusChain*> chains;
    PadlockAnimator* lockAnimator = nullptr; // the padlock's "Locked" and "Unlock" states
    engine::Transform* LockGFX = nullptr;    // the padlock graphic
    float yMove = 1.0f;                      // height of the shake's dip, world units
    float xRotate = 10.0f;                   // degrees the chains swing in a shake
    std::vector<engine::Task<>> unlockTasks; // the chains' openings under way
    glm::vec3 initialPosition{0.0f};         // the padlock's rest position, the template's
    engine::SequenceHandle seq;              // the shake

    // Shows (and restores) or hides the lock object.
    void SetActive(bool isActive);
    // Puts the lock back to fully closed: the padlock shut at rest, every chain grown back; an opening
    // under way is called off.
    void Restore();
    // Dips and lifts the padlock three times and swings the chains; a press during a shake does not
    // restart it.
    void Shake();
    // Opens the padlock, then after 300 ms every chain at once, and hides the lock once they all have
    // opened; runs on the frame loop, nobody needs to wait for it.
    engine::Task<> Unlock();
    // A shake is playing.
    bool IsShaking() const;

protected:
    // Takes the padlock's rest position from the template.
    void Awake() override;
    // Back in the pool: the shake stops and an opening under way is void.
    void OnDisable() override;

private:
    int restoreCount = 0;      // restores so far; an opening started before the last one is void
    bool restRecorded = false; // initialPosition holds the rest position
};
