#pragma once

namespace engine {
class Scene;
} // namespace engine
class LoadingManager;

// The loading scene: a canvas over everything with the loading screen (a full backdrop, the game's title,
// the progress bar and its percentage) and the loading manager bound to it.
struct LoadingScreen {
    static constexpr int kSortingOrder = 100; // above every other canvas

    // Builds it in the scene; the screen is hidden until the manager's splash shows it.
    static LoadingManager& Build(engine::Scene& scene);
};
