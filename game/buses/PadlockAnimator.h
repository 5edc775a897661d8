#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string_view>

namespace engine {
class Transform;
}

// The padlock's two states, played by trigger: "Locked" shows it shut and at rest at once; "Unlock" pops
// its shackle up with a twist and shrinks it away. The rest pose is the template's, taken on creation.
class PadlockAnimator : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kShrinkSeconds = 0.2f;

    engine::Transform* padlock = nullptr; // the padlock graphic it animates
    engine::Transform* shackle = nullptr; // the bar that opens

    // "Locked" or "Unlock"; any other name is logged and ignored.
    void SetTrigger(std::string_view trigger);
    // The state of the last trigger: "Locked", "Unlock", or empty before the first.
    std::string_view State() const { return state; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowLocked();

    engine::SequenceHandle opening;
    std::string_view state;
    glm::vec3 padlockScale{1.0f};
    glm::quat padlockRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 shacklePosition{0.0f};
};
