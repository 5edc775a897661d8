#pragma once

namespace engine {
class Scene;
} // namespace engine
class InputManager;
class LevelCompletedUI;
class LevelFailedUI;
class FeatureUnlockedUI;

// The screens at the end of a level, each on a canvas of its own above the game: the level-completed
// screen (stars, the multiplier dial and its rewarded button, continue with its coins and the coin
// counter) and the level-failed screen (the extra-time offer and give up). Both are hidden until their
// level ends. The popup of a newly unlocked feature comes on the level after.
struct LevelEndScreens {
    static constexpr int kSortingOrder = 50; // above the HUD, below the loading screen

    LevelCompletedUI* completed = nullptr;
    LevelFailedUI* failed = nullptr;
    FeatureUnlockedUI* featurePopup = nullptr; // over both, after the next level has loaded

    static LevelEndScreens Build(engine::Scene& scene, InputManager* inputManager);
};
