#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
class Transform;
} // namespace engine

// One emoji reaction of a combo step: an icon with a caption that scales in, and scales, fades and floats
// out when the next one comes or the combo ends.
class EmojiUIObject : public engine::Component {
public:
    static constexpr float kIconScale = 0.31f;
    static constexpr float kTextScale = 1.84f;
    static constexpr float kOutY = 85.0f; // the caption's local height at the end of its way out

    // --- scene settings ---
    engine::Text* emojiText = nullptr;
    engine::Transform* emojiIcon = nullptr;
    float _animDuration = 0.5f;

    // Brings it in from nothing; one still going in or out starts again from its reset state.
    void PlayAnim();
    // Takes it out; at the end it is closed (inactive, reset).
    void Deactivate();

private:
    void Close();
    void KillTweens();
};
