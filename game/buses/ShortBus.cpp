/*
 * Picks the single cell a dropped short bus lands on and hands it to busController. Touched tiles
 * are tried first; the grid-wide search is used when no tile is touched or the only one is taken,
 * but not when several are touched.
 */
#include "game/buses/ShortBus.h"

#include "engine/scene/Transform.h"
#include "game/buses/BusController.h"
#include "game/grid/GridManager.h"
#include "game/grid/Tile.h"

#include <glm/geometric.hpp>

bool ShortBus::IsItemFull() {
    return numberOfPassanger >= capacity;
}

void ShortBus::SetObjectTileAfterDropped(const std::vector<Tile*>& collisionTileList) {
    Node* chosen = nullptr;
    if (collisionTileList.size() == 1) {
        Node* touched = collisionTileList.front()->GetNode();
        chosen = IsNodeFreeForBus(touched) ? touched : GridManager::GetClosestNodeForShortBus(transform());
    } else if (collisionTileList.empty()) {
        chosen = GridManager::GetClosestNodeForShortBus(transform());
    } else {
        chosen = NearestFreeTouchedCell(collisionTileList);
    }
    // with no cell to go to, the bus stays on its old cell rather than on another bus
    if (chosen != nullptr) {
        busController->SetCurrentNode(chosen);
    }
}

Node* ShortBus::NearestFreeTouchedCell(const std::vector<Tile*>& collisionTileList) const {
    const glm::vec3 here = transform().position();
    // The first cell is only a starting value and may be taken. Distances are not compared until a
    // free one replaces it, so a taken cell at 0.2 loses to a free one at 0.9, which then loses to
    // a free one at 0.6.
    Node* candidate = collisionTileList.front()->GetNode();
    for (const Tile* tile : collisionTileList) {
        Node* node = tile->GetNode();
        if (!IsNodeFreeForBus(node)) {
            continue;
        }
        if (!IsNodeFreeForBus(candidate) ||
            glm::distance(node->worldPosition, here) < glm::distance(candidate->worldPosition, here)) {
            candidate = node;
        }
    }
    return IsNodeFreeForBus(candidate) ? candidate : nullptr;
}

void ShortBus::SetObjectPosition(Node* node) {
    if (node == nullptr) {
        return;
    }
    const glm::vec3 position = transform().position();
    // Height is kept; only x and z follow the cell.
    transform().SetPosition({node->worldPosition.x, position.y, node->worldPosition.z});
}
