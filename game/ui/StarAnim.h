#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class RectTransform;
}

// The completed screen's twinkling stars: while the screen is shown, two stars take turns, one every
// 1.25 s, each popping up at a random place of the target area, turning as it grows and shrinks away.
class StarAnim : public engine::Component {
public:
    static constexpr float kInterval = 1.25f;      // seconds between two stars
    static constexpr float kTwinkleSeconds = 1.0f; // one star's pop, in and out

    // --- scene settings ---
    std::vector<engine::RectTransform*> rectTransforms; // the stars, used in turn
    engine::RectTransform* targetTransform = nullptr;   // the area they appear in

    // The star that shows next.
    int Next() const { return i; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Loop();
    void Play(engine::RectTransform& star);

    int i = 0;
};
