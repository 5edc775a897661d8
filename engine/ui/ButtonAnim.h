#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {

class AudioClip;
class Button;

// The press effect of a button on the same object: it shrinks to 0.95 of its scale while pressed
// and grows back on release, when a light haptic and the tap sound play. The change takes a few frames of
// real time, so it also runs while the game is paused.
class ButtonAnim : public Component {
public:
    static constexpr float kPressedScale = 0.95f; // of the scale at the press
    static constexpr float kSeconds = 0.06f;      // real seconds of each change
    // The tap every such button makes when the pointer lets go of it; none until the game sets one.
    static inline std::shared_ptr<const AudioClip> releaseSound;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Pressed();
    void Released(bool byPointer);
    void AnimateTo(const glm::vec3& scale);

    Button* button = nullptr;
    int pressListener = 0;
    int releaseListener = 0;
    bool shrunk = false;
    bool animating = false;
    glm::vec3 restScale{1.0f};
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};
    float elapsed = 0.0f;
};

} // namespace engine
