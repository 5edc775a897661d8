#pragma once

namespace engine {
class Scene;
} // namespace engine
class Tutorial;

// The tutorial's canvas over the HUD and under the menu: the pointing hand, the how-to-play panel and the
// panel of the grey static bus, both hidden until the UI opens them, each closed by its own button.
struct TutorialLayout {
    static constexpr int kSortingOrder = 12;

    static Tutorial& Build(engine::Scene& scene);
};
