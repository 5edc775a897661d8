// Where a dropped bus goes when the tiles it touched do not decide it.
#include "game/grid/GridManager.h"

#include "engine/scene/Transform.h"
#include "game/buses/Bus.h"

#include <glm/geometric.hpp>

namespace {

glm::ivec2 Along(BusDirection direction) {
    return direction == BusDirection::Horizontal ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
}

// The cell `steps` cells from the node along the direction; null outside the grid.
Node* Beside(const Node& node, BusDirection direction, int steps) {
    const glm::ivec2 cell = node.Position + steps * Along(direction);
    return GridManager::GetNode(cell.x, cell.y);
}

// Scans every cell in grid order and keeps the qualifying one nearest to the point; `laterWinsTies`
// lets a later cell at the same distance replace the one kept.
template <typename Qualifies> Node* Nearest(const glm::vec3& point, bool laterWinsTies, Qualifies qualifies) {
    Node* best = nullptr;
    float bestDistance = 0.0f;
    for (int x = 0; x < GridManager::gridWidth; ++x) {
        for (int y = 0; y < GridManager::gridHeight; ++y) {
            Node* node = GridManager::GetNode(x, y);
            if (node == nullptr || !qualifies(*node)) {
                continue;
            }
            const float distance = glm::distance(node->worldPosition, point);
            if (best == nullptr || distance < bestDistance || (laterWinsTies && distance == bestDistance)) {
                best = node;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace

Node* GridManager::GetClosestNodeForShortBus(const engine::Transform& transform) {
    return Nearest(transform.position(), false,
                   [](const Node& node) { return node.tileType == TileType::Empty; });
}

Node* GridManager::GetClosestNodeForLongBus(const engine::Transform& transform, BusDirection direction,
                                            const Bus* bus) {
    return Nearest(transform.position(), true, [&](const Node& node) {
        return bus->IsNodeFreeForBus(&node) && bus->IsNodeFreeForBus(Beside(node, direction, 1));
    });
}

Node* GridManager::GetClosestNodeForVeryLongBus(const engine::Transform& transform, BusDirection direction,
                                                const Bus* bus) {
    return Nearest(transform.position(), true, [&](const Node& node) {
        return bus->IsNodeFreeForBus(&node) && bus->IsNodeFreeForBus(Beside(node, direction, 1)) &&
               bus->IsNodeFreeForBus(Beside(node, direction, -1));
    });
}
