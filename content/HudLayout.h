#pragma once

namespace engine {
class Scene;
}
class GameUI;

// The in-game HUD as the player sees it over the lot, on a canvas of its own laid out for a 1080 × 1920
// phone screen: the level and coin badges, the clock with its fill bar, the retry and settings buttons
// along the top, the count of passengers in line under it, the two boosters at the bottom. Every element
// carries the name the game's code knows it by (timeText, FreezeTimeBoosterButton, ...), so that scripts
// and tests find it by name.
class HudLayout {
public:
    static constexpr int kSortingOrder = 10;         // over the level, under the loading screen
    static constexpr int kFreezeTimeUnlockLevel = 7; // two levels after the passenger booster, so that
                                                     // each unlock has the notification to itself

    static GameUI& Build(engine::Scene& scene);
};
