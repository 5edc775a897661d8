#include "game/buses/BusController.h"

#include "engine/scene/GameObject.h"
#include "game/buses/Bus.h"
#include "game/core/EventBus.h"
#include "game/core/ServiceLocator.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"

void BusController::Awake() {
    if (bus == nullptr) {
        bus = gameObject().GetComponent<Bus>();
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
}

void BusController::OnDisable() {
    currentNode = nullptr;
    currentTile = nullptr;
    // the touches end while the bus is out of play, unheard: they begin again when it comes back
    collisionTileList.clear();
}

void BusController::SetCurrentNode(Node* node) {
    SetCurrentNodeToNull();
    currentNode = node;
    currentTile = node != nullptr ? node->tileObject : nullptr;
    if (node == nullptr) {
        return;
    }
    node->SetCurrentBus(bus);
    if (bus->BusType == BusType::VeryLong) {
        bus->SetNodes(node);
    } else if (CoversNextCell()) {
        if (Node* next = GridManager::GetNextNodeForLongBus(node, bus->direction)) {
            next->SetCurrentBus(bus);
        }
    }
}

void BusController::SetCurrentNodeToNull() {
    if (currentNode == nullptr) {
        return;
    }
    ReleaseIfHeld(currentNode);
    if (bus->BusType == BusType::VeryLong) {
        bus->ClearNodes();
    } else if (CoversNextCell()) {
        ReleaseIfHeld(GridManager::GetNextNodeForLongBus(currentNode, bus->direction));
    }
}

bool BusController::CoversNextCell() const {
    return bus->BusType == BusType::Long || bus->BusType == BusType::DoubleLong;
}

void BusController::ReleaseIfHeld(Node* node) const {
    // a cell marked by another bus or an obstacle is not this bus's to empty
    if (node != nullptr && node->tileType == TileType::Bus && node->currentBus == bus) {
        node->SetCurrentBus(nullptr);
    }
}
