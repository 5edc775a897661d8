#include "game/grid/Node.h"

Node::Node(int x, int y) : Position(x, y) {}

void Node::SetCurrentBus(Bus* item) {
    currentBus = item;
    tileType = item == nullptr ? TileType::Empty : TileType::Bus;
}

int Node::CompareTo(const Node& other) const {
    if (Priority < other.Priority) {
        return -1;
    }
    return Priority > other.Priority ? 1 : 0;
}
