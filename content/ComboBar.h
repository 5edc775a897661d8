#pragma once

namespace engine {
class Scene;
class Transform;
} // namespace engine
class ComboFeatureUI;

// The combo bar under the HUD's clock, on a canvas of its own over the HUD: the gauge, the "Nx" count,
// the coins it pays, which fly to `coinTarget` (the HUD's coin counter), and the emoji reactions of the
// steps. Hidden until a combo starts.
struct ComboBar {
    static constexpr int kSortingOrder = 20; // over the HUD, under the end screens
    static constexpr int kCoinWidgets = 6;   // the most coins one combo pays

    static ComboFeatureUI& Build(engine::Scene& scene, engine::Transform* coinTarget);
};
