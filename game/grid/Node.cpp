/*
 * Writes a cell's bus, occupant and tile type together, and answers from them whether a bus may
 * stand there; also orders cells by path cost.
 */
#include "game/grid/Node.h"

Node::Node(int x, int y) : Position(x, y) {}

void Node::Cover(Bus* bus, const GridOccupant* view) {
    currentBus = bus;
    occupant = view;
    tileType = bus == nullptr ? TileType::Empty : TileType::Bus;
}

bool Node::IsFreeFor(const Bus* bus) const {
    return tileType == TileType::Empty || (tileType == TileType::Bus && currentBus == bus);
}

int Node::CompareTo(const Node& other) const {
    if (Priority < other.Priority) {
        return -1;
    }
    return Priority > other.Priority ? 1 : 0;
}
