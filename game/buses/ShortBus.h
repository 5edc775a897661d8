#pragma once

#include "game/buses/Bus.h"

// A bus on one cell; full at 12 passengers.
class ShortBus : public Bus {
public:
    static constexpr int capacity = 12; // passengers sent before it counts as full

    bool IsItemFull() override;
    // One touched tile: its cell when free, else the nearest empty cell; none: the nearest empty cell;
    // several: the free one nearest to the bus (the earlier one on a tie). Keeps its cell when no cell
    // qualifies.
    void SetObjectTileAfterDropped(const std::vector<Tile*>& collisionTileList) override;
    void SetObjectPosition(Node* node) override;
    void ClearNodes() override {}
    void SetNodes(Node* first) override {}

private:
    // Among the touched cells free for the bus, the one nearest to it (the earlier one on a tie); null
    // when none is free.
    Node* NearestFreeTouchedCell(const std::vector<Tile*>& collisionTileList) const;
};
