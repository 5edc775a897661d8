#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Transform;
}
class ComboCountController;
class FlyingCoin;

// The coins of an ended combo: as many as the combo counted, at most one per coin widget, fly 0.05 s apart
// to the coin counter; the combo counter credits each as it lands. The coin sound follows 0.25 s later.
class ComboFeatureCoinUIController : public engine::Component {
public:
    static constexpr float kMoveDuration = 0.4f; // seconds of one coin's flight
    static constexpr float kLaunchGap = 0.05f;
    static constexpr float kSoundDelay = 0.25f;

    // --- scene settings ---
    std::vector<FlyingCoin*> comboFeatureUICoins;
    engine::Transform* target = nullptr; // the coin counter

    // Flies min(coinAmount, widgets) coins and returns how many; each is credited once by the counter, on
    // landing (at once without a target).
    int PlayCoinAnimation(int coinAmount, ComboCountController& comboCountController);
};
