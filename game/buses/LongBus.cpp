/*
 * Places a bus that covers two cells. A drop turns the touched tiles into one anchor cell, from
 * which the direction gives the other, and the controller records the anchor as its current node.
 * When no anchor fits, that node is simply not changed. SetObjectPosition centres the bus over the
 * two cells.
 */
#include "game/buses/LongBus.h"

#include "engine/scene/Transform.h"
#include "game/buses/BusController.h"
#include "game/grid/GridManager.h"
#include "game/grid/Tile.h"

void LongBus::SetItem(int posX, int posY, const std::vector<ColorsEnum>& color, BusDirection newDirection,
                      BusLockType newLockType) {
    // The base call goes first: the box is chosen from the stored direction, not from the
    // argument.
    Bus::SetItem(posX, posY, color, newDirection, newLockType);
    const bool vertical = direction == BusDirection::Vertical;
    busController->SetColliderBounds(vertical ? verticalColliderSize : horizontalColliderSize);
    busController->SetColliderCenter(vertical ? verticalColliderCenter : horizontalColliderCenter);
}

bool LongBus::IsItemFull() {
    return numberOfPassanger >= MaxPassengerCount;
}

void LongBus::SetObjectTileAfterDropped(const std::vector<Tile*>& collisionTileList) {
    if (collisionTileList.size() != 2) {
        if (Node* nearest = GridManager::GetClosestNodeForLongBus(transform(), direction, this)) {
            busController->SetCurrentNode(nearest);
        }
        return;
    }
    Node* first = collisionTileList[0]->GetNode();
    Node* second = collisionTileList[1]->GetNode();
    if (!IsNodeFreeForBus(first) || !IsNodeFreeForBus(second)) {
        return; // one of them holds something else: back to the old cells
    }
    Node* anchor = nullptr;
    // Cells (2, 5) and (3, 5) share y and give (2, 5); cells (2, 5) and (2, 4) give (2, 4).
    if (first->Position.y == second->Position.y) {
        anchor = first->Position.x < second->Position.x ? first : second;
    } else {
        anchor = first->Position.y < second->Position.y ? first : second;
    }
    TakeAnchorIfItFits(anchor);
}

void LongBus::TakeAnchorIfItFits(Node* anchor) {
    // two cells touched across the bus's direction need not leave room along it
    if (IsNodeFreeForBus(anchor) && IsNodeFreeForBus(GridManager::GetNextNodeForLongBus(anchor, direction))) {
        busController->SetCurrentNode(anchor);
    }
}

void LongBus::SetObjectPosition(Node* node) {
    if (node == nullptr) {
        return;
    }
    const Node* anchor = GridManager::GetNode(node->Position.x, node->Position.y);
    if (anchor == nullptr) {
        return;
    }
    const Node* next = GridManager::GetNextNodeForLongBus(anchor, direction);
    // Cells at world x 10 and 15 put the bus at 12.5; without a next cell it stands over the
    // anchor alone.
    const glm::vec3 middle =
        next != nullptr ? (anchor->worldPosition + next->worldPosition) * 0.5f : anchor->worldPosition;
    // The bus keeps its own height; the cells give only x and z.
    const glm::vec3 position = transform().position();
    transform().SetPosition({middle.x, position.y, middle.z});
}
