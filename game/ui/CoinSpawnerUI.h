#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Transform;
}
class FlyingCoin;

// The level reward's coin flight: one coin after another from the launch point to the coin counter,
// each shown on the counter when it lands, then the coin sound. The coins are credited beforehand.
class CoinSpawnerUI : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kSoundDelay = 0.3f; // seconds after the last launch

    // --- scene settings ---
    float delay = 0.1f;             // seconds between two launches
    std::vector<FlyingCoin*> coins; // the coin widgets, children of the launch point, reused in turn

    // Launches `count` coins, already credited as unshown, to the target; every one of them is shown
    // exactly once, on landing or when the flight is cut short.
    void Play(engine::Transform& target, int count);
    // Lands every coin still flying now (before the level they belong to goes).
    void LandAll();
    // Coins launched and not yet landed.
    int Flying() const;

private:
    engine::Routine CoinSound();
};
