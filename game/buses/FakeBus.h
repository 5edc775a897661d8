#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"
#include "game/core/GameTypes.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

// The see-through ghost left at a dragged bus's place (pooled; short, long and very long ones).
class FakeBus : public engine::Component {
public:
    static constexpr float alpha = 0.3f; // opacity of the ghost

    std::vector<engine::MeshRenderer*> renderers; // tinted with the bus's colour

    // Tints every renderer with the colour manager's material colour at 30 % opacity (Muddy hides the
    // colour of a muddy bus); the passenger count is not used.
    void SetFakeBus(ColorsEnum colors);
    void SetFakeBus(ColorsEnum colors, int numberOfPassanger);

private:
    engine::MaterialPropertyBlock propertyBlock;
};
