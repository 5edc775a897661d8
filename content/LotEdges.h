#pragma once

#include "engine/scene/Component.h"

#include <array>

namespace engine {
class BoxCollider;
}
class EventBus;

// Solid walls just outside the lot, so that a dragged bus stops at its edge and slides along it. They
// fit themselves to the grid of every level that is loaded.
class LotEdges : public engine::Component {
public:
    float xOffset = 5.5f;   // cell spacing along x, world units
    float yOffset = 6.0f;   // cell spacing along z, world units
    float thickness = 4.0f; // of each wall, world units
    int layer = 0;          // of the walls

    // Walls around a grid of width x height cells, each touching the outer side of the border cells.
    void Fit(int width, int height);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded();

    EventBus* _eventBus = nullptr;
    std::array<engine::BoxCollider*, 4> walls{}; // left, right, bottom, top
};
