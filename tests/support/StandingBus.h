#pragma once

#include "game/buses/Bus.h"

namespace testing_support {

// A bus that only stands on the grid with a direction: what the grid and the path search see of a bus.
class StandingBus : public Bus {
public:
    explicit StandingBus(BusDirection facing = BusDirection::Horizontal) { direction = facing; }
    bool IsItemFull() override { return false; }
    void SetObjectTileAfterDropped(const std::vector<Tile*>& collisionTileList) override {}
    void SetObjectPosition(Node* node) override {}
    void ClearNodes() override {}
    void SetNodes(Node* first) override {}

protected:
    // Stands without the game's services: nothing to resolve.
    void Awake() override {}
};

} // namespace testing_support
