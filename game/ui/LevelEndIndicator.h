#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

#include <vector>

class LevelCompletedMultiplier;
class LevelCompletedUI;

// The completed screen's swinging needle. Its parent swings to 89 degrees and back for as long as the
// needle is shown; every frame the needle finds the zone under it by angle, enlarges that zone's label
// and reports its multiplier to the screen when it enters a new one.
class LevelEndIndicator : public engine::Component {
public:
    static constexpr float kSwingAngle = 89.0f;   // degrees the parent swings to, counter-clockwise
    static constexpr float kSwingSeconds = 1.25f; // one way

    // --- scene settings ---
    LevelCompletedUI* levelCompletedUI = nullptr;
    std::vector<LevelCompletedMultiplier*> zones;
    float startAngle = -89.0f; // degrees the parent starts the swing from

    // The needle's angle now, degrees in (-180, 180].
    float Angle() const;
    // The zone the needle is in, or null.
    const LevelCompletedMultiplier* Zone() const { return current; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::TweenHandle swing;
    LevelCompletedMultiplier* current = nullptr;
};
