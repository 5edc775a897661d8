#pragma once

#include "engine/ui/Sprite.h"

#include <string>

// A feature as the player is told of it: its schedule name, what the popup says and its icon. Also what
// OnFeatureUnlocked carries.
struct FeatureData {
    std::string FeatureName;        // matched exactly against the schedule's names
    std::string FeatureDescription; // shown in the popup
    engine::Sprite FeatureIcon;     // shown in the bar and the popup; invalid: none

    bool empty() const { return FeatureName.empty(); }
};
