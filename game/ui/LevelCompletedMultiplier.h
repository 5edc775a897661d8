#pragma once

#include "engine/scene/Component.h"

// One zone of the completed screen's multiplier dial: the needle's angles it spans and the multiplier
// it sets. Its first child is the zone's label, enlarged while the needle is inside.
class LevelCompletedMultiplier : public engine::Component {
public:
    int multiplier = 1;
    float minAngle = 0.0f; // degrees of the needle's swing, counter-clockwise, from straight up
    float maxAngle = 0.0f;

    bool Contains(float angle) const { return angle >= minAngle && angle < maxAngle; }
    // The label grows while the needle is in the zone.
    void SetHighlighted(bool highlighted);
};
