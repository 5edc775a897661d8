/*
 * Places a bus that covers three cells in line. Its current node is the middle one; the two
 * neighbours are worked out from that node and the direction whenever needed, not stored. After a
 * drop the anchor comes from three free touched tiles, or else from a grid search, and goes to
 * busController. SetNodes and ClearNodes use the same neighbour lookup, so marks must be cleared
 * before the anchor or direction changes, or the old cells stay marked.
 */
#include "game/buses/VeryLongBus.h"

#include "engine/scene/Transform.h"
#include "game/buses/BusController.h"
#include "game/grid/GridManager.h"
#include "game/grid/Tile.h"

// Packed as next, then previous: (3, 5) gives (4, 5) and (2, 5) when Horizontal, (3, 6) and (3, 4)
// otherwise.
glm::ivec4 VeryLongBus::GetAdjacentPositions(int x, int y, BusDirection direction) {
    if (direction == BusDirection::Horizontal) {
        return {x + 1, y, x - 1, y};
    }
    return {x, y + 1, x, y - 1};
}

bool VeryLongBus::IsPlacementValid(int x, int y, BusDirection direction) {
    // Only the two side cells are checked; the state of (x, y) itself is left to the caller.
    const glm::ivec4 sides = GetAdjacentPositions(x, y, direction);
    const Node* next = GridManager::GetNode(sides.x, sides.y);
    const Node* previous = GridManager::GetNode(sides.z, sides.w);
    return next != nullptr && previous != nullptr && next->tileType == TileType::Empty &&
           previous->tileType == TileType::Empty;
}

bool VeryLongBus::IsItemFull() {
    return numberOfPassanger >= MaxPassengerCount;
}

void VeryLongBus::SetObjectTileAfterDropped(const std::vector<Tile*>& collisionTileList) {
    if (collisionTileList.size() == 3) {
        Node* a = collisionTileList[0]->GetNode();
        Node* b = collisionTileList[1]->GetNode();
        Node* c = collisionTileList[2]->GetNode();
        if (IsNodeFreeForBus(a) && IsNodeFreeForBus(b) && IsNodeFreeForBus(c)) {
            TakeAnchorIfItFits(Middle(a, b, c));
            // Three free tiles settle the drop: if the bus does not fit around their middle it
            // keeps its cell, with no grid search.
            return;
        }
    }
    if (Node* nearest = GridManager::GetClosestNodeForVeryLongBus(transform(), direction, this)) {
        busController->SetCurrentNode(nearest);
    }
}

// The tiles may come in any order: for x positions 4, 2, 3 in one row, a and b fail the test and c
// is returned. c is also the answer when no tile lies strictly between the others, as can happen
// in an L shape, so the caller still has to check the fit.
Node* VeryLongBus::Middle(Node* a, Node* b, Node* c) {
    const int axis = a->Position.y == b->Position.y ? 0 : 1;
    auto between = [axis](const Node* middle, const Node* one, const Node* other) {
        const int m = middle->Position[axis];
        const int low = std::min(one->Position[axis], other->Position[axis]);
        const int high = std::max(one->Position[axis], other->Position[axis]);
        return low < m && m < high;
    };
    if (between(a, b, c)) {
        return a;
    }
    return between(b, a, c) ? b : c;
}

void VeryLongBus::TakeAnchorIfItFits(Node* anchor) {
    // three tiles touched across the bus's direction, or not in a line, need not leave room along it
    if (IsNodeFreeForBus(anchor) && IsNodeFreeForBus(NextOf(anchor)) &&
        IsNodeFreeForBus(PreviousOf(anchor))) {
        busController->SetCurrentNode(anchor);
    }
}

void VeryLongBus::SetObjectPosition(Node* node) {
    if (node == nullptr) {
        return;
    }
    const glm::vec3 position = transform().position();
    transform().SetPosition({node->worldPosition.x, position.y, node->worldPosition.z});
}

void VeryLongBus::SetNodes(Node* first) {
    // At the grid's edge a neighbour can be null and is skipped.
    for (Node* node : {first, NextOf(first), PreviousOf(first)}) {
        if (node != nullptr) {
            node->SetCurrentBus(this);
        }
    }
}

void VeryLongBus::ClearNodes() {
    // Only the bus's own marks go: the cells keep their tile objects, and a cell that another bus or an
    // obstacle holds is left alone.
    Node* anchor = GetCurrentNode();
    for (Node* node : {anchor, NextOf(anchor), PreviousOf(anchor)}) {
        if (node != nullptr && node->tileType == TileType::Bus && node->currentBus == this) {
            node->SetCurrentBus(nullptr);
        }
    }
}

Node* VeryLongBus::NextOf(const Node* node) const {
    if (node == nullptr) {
        return nullptr;
    }
    const glm::ivec4 sides = GetAdjacentPositions(node->Position.x, node->Position.y, direction);
    return GridManager::GetNode(sides.x, sides.y);
}

Node* VeryLongBus::PreviousOf(const Node* node) const {
    if (node == nullptr) {
        return nullptr;
    }
    const glm::ivec4 sides = GetAdjacentPositions(node->Position.x, node->Position.y, direction);
    return GridManager::GetNode(sides.z, sides.w);
}
