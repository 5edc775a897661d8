// Where a dropped bus goes when the tiles it touched do not decide it.
#include "game/grid/GridManager.h"

#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace {

glm::ivec2 Along(BusDirection direction) {
    return direction == BusDirection::Horizontal ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
}

// The cell `steps` cells from the node along the direction; null outside the grid.
Node* Beside(GridGraph& grid, const Node& node, BusDirection direction, int steps) {
    const glm::ivec2 cell = node.Position + steps * Along(direction);
    return grid.InBounds(glm::vec2(cell)) ? &grid.Grid(cell.x, cell.y) : nullptr;
}

// Scans every cell in grid order and keeps the qualifying one whose place is nearest to the point, the
// place being where the bus would stand with its anchor there; `laterWinsTies` lets a later cell at the
// same distance replace the one kept.
template <typename Qualifies, typename PlaceOf>
Node* Nearest(GridGraph& grid, const glm::vec3& point, bool laterWinsTies, Qualifies qualifies,
              PlaceOf placeOf) {
    Node* best = nullptr;
    float bestDistance = 0.0f;
    for (int x = 0; x < grid.Width; ++x) {
        for (int y = 0; y < grid.Height; ++y) {
            Node* node = &grid.Grid(x, y);
            if (!qualifies(*node)) {
                continue;
            }
            const float distance = glm::distance(placeOf(*node), point);
            if (best == nullptr || distance < bestDistance || (laterWinsTies && distance == bestDistance)) {
                best = node;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The cell is inside the grid and free for the bus.
bool FreeFor(const Node* node, const Bus* bus) {
    return node != nullptr && node->IsFreeFor(bus);
}

glm::vec3 AnchorPlace(const Node& node) {
    return node.worldPosition;
}

} // namespace

Node* GridManager::GetClosestNodeForShortBus(const engine::Transform& transform) {
    GridGraph* grid = gridGraph();
    if (grid == nullptr) {
        return nullptr;
    }
    return Nearest(
        *grid, transform.position(), false, [](const Node& node) { return node.tileType == TileType::Empty; },
        AnchorPlace);
}

Node* GridManager::GetClosestNodeForLongBus(const engine::Transform& transform, BusDirection direction,
                                            const Bus* bus) {
    // a long bus stands over the middle of its two cells: measured from the anchor's centre, a bus
    // dropped squarely over two free cells would go one cell on
    GridGraph* grid = gridGraph();
    if (grid == nullptr) {
        return nullptr;
    }
    return Nearest(
        *grid, transform.position(), true,
        [&](const Node& node) {
            return FreeFor(&node, bus) && FreeFor(Beside(*grid, node, direction, 1), bus);
        },
        [&](const Node& node) {
            return (node.worldPosition + Beside(*grid, node, direction, 1)->worldPosition) * 0.5f;
        });
}

Node* GridManager::GetClosestNodeForVeryLongBus(const engine::Transform& transform, BusDirection direction,
                                                const Bus* bus) {
    GridGraph* grid = gridGraph();
    if (grid == nullptr) {
        return nullptr;
    }
    return Nearest(
        *grid, transform.position(), true,
        [&](const Node& node) {
            return FreeFor(&node, bus) && FreeFor(Beside(*grid, node, direction, 1), bus) &&
                   FreeFor(Beside(*grid, node, direction, -1), bus);
        },
        AnchorPlace);
}
