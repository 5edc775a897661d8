#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

// A coin widget that flies to a counter and pays on landing. Its landing callback runs at most once per
// flight: on arrival, or at once when the coin is launched again mid-flight or landed early by its owner
// (before the level it belongs to goes). Switched off, it pays nothing by itself: the scene may be going.
class FlyingCoin : public engine::Component {
public:
    static constexpr float kScale = 0.55f;        // the coin's size while it flies
    static constexpr float kShrinkSeconds = 0.5f; // after landing, down to nothing

    // Back to its origin at the flight's size, then to the target's world position over `seconds` after
    // `delay` (game time, InOutCubic). A coin still flying lands first.
    void Fly(engine::Transform& target, float seconds, float delay, std::function<void()> onLand);
    // Lands a flight under way now: the target pulses and the callback runs. Nothing when not flying.
    void Land();
    bool InFlight() const { return inFlight; }

private:
    void ResetToOrigin();

    engine::RectTransform* rect = nullptr;
    glm::vec2 origin{0.0f};
    engine::Transform* target = nullptr;
    engine::TweenHandle flight;
    std::function<void()> landing;
    bool inFlight = false;
};
