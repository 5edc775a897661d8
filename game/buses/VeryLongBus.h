#pragma once

#include "game/buses/Bus.h"

#include <glm/vec4.hpp>

// A bus on three cells: the anchor in the middle and one cell on each side along its direction.
class VeryLongBus : public Bus {
public:
    // The next and the previous position as (next x, next y, previous x, previous y).
    static glm::ivec4 GetAdjacentPositions(int x, int y, BusDirection direction);
    // Both adjacent positions lie inside the grid and their cells are Empty.
    static bool IsPlacementValid(int x, int y, BusDirection direction);

    bool IsItemFull() override;
    // Three free touched cells: the middle one; otherwise the nearest place for a very long bus. An
    // anchor whose three cells are not all inside and free keeps the old cells.
    void SetObjectTileAfterDropped(const std::vector<Tile*>& collisionTileList) override;
    void SetObjectPosition(Node* node) override;
    // Empties the anchor and the cells on both sides.
    void ClearNodes() override;
    // Covers the anchor and the cells on both sides with this bus.
    void SetNodes(Node* first) override;

private:
    // The middle of three touched cells: the first whose coordinate along the line (x when the first two
    // share a row, else y) lies strictly between the other two, else the third.
    static Node* Middle(Node* a, Node* b, Node* c);
    // Takes the anchor when its three cells along the direction are inside and free, else keeps the old
    // cells.
    void TakeAnchorIfItFits(Node* anchor);
    // The cells on both sides of the anchor along the direction (null outside the grid).
    Node* NextOf(const Node* node) const;
    Node* PreviousOf(const Node* node) const;
};
