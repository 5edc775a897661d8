#pragma once

#include "game/core/GameTypes.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>

namespace engine {
class GameObject;
}
class Bus;
class GridOccupant;

// One cell of the parking grid: what stands on it, where it is, and its tile object.
class Node {
public:
    // A cell at column x, row y; Empty, at the world origin until level construction places it.
    Node(int x, int y);

    glm::ivec2 Position;           // column and row; never changes
    glm::vec3 worldPosition{0.0f}; // centre of the cell in the world
    // side from which an additional queue reaches this cell, when its head stands here
    ::QueueDirection QueueDirection = ::QueueDirection::None;
    float Priority = 0.0f;                    // path cost last written by the path search
    engine::GameObject* tileObject = nullptr; // the cell's tile object
    TileType tileType = TileType::Empty;      // what stands on the cell
    Bus* currentBus = nullptr;                // the bus covering the cell, when tileType is Bus
    const GridOccupant* occupant = nullptr;   // that bus as the grid reads it

    // Null empties the cell; a bus makes it a Bus cell of that bus. Any earlier marking is overwritten.
    // The bus is taken as both of the node's views where the caller, who knows the bus, stands.
    template <typename AnyBus> void SetCurrentBus(AnyBus* item) { Cover(item, item); }
    void SetCurrentBus(std::nullptr_t) { Cover(nullptr, nullptr); }
    // The cell is Empty, or a Bus cell of that bus.
    bool IsFreeFor(const Bus* bus) const;
    // -1, 0 or 1 as this node's Priority is smaller than, equal to or larger than the other's.
    int CompareTo(const Node& other) const;

private:
    void Cover(Bus* bus, const GridOccupant* view);
};
