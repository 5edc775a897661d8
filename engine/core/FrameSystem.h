#pragma once

namespace engine {

class Time;

// An engine system the frame loop calls at its fixed places in the frame (physics, tweens, drawing).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // After the components' FixedUpdate, once per fixed step: step the world, then report contacts.
    virtual void FixedStep(float fixedDeltaTime) {}
    // After routines and tasks: advance animations.
    virtual void Animate(const Time& time) {}
    // Last in the frame, after deferred destroys.
    virtual void Render() {}
};

} // namespace engine
