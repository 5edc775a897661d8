#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine

// The label "+{0} sec." that flies from the freeze-time booster to the clock; its seconds are added when
// it lands. Taken from the level pool and returned to it once landed.
class AddTimeFloatingUI : public engine::Component {
public:
    static constexpr float kDelay = 0.25f; // seconds of game time before it sets off
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kJumpPower = 1.0f; // height of its hop, screen pixels

    // --- template settings ---
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::Text* secondsText = nullptr;

    // Shows the seconds and flies to the target; `landed` gets the seconds when it arrives.
    void Show(int seconds, const engine::RectTransform& target, std::function<void(int)> landed);
    // Lands at once: the seconds are added now (the clock would run out, or the level end, first).
    void Land();
    // It is on its way and its seconds not added yet.
    bool InFlight() const { return static_cast<bool>(onLanded); }
    int ShownSeconds() const { return shownSeconds; }

protected:
    void OnDisable() override;

private:
    int shownSeconds = 0;
    std::function<void(int)> onLanded;
    engine::TweenHandle flight;
};
