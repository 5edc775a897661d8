// The buses of a build and the ghost of a dragged bus.

#include "game/flow/LevelManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/buses/Bus.h"
#include "game/buses/FakeBus.h"
#include "game/buses/LongBus.h"
#include "game/buses/VeryLongBus.h"
#include "game/flow/GameAssets.h"
#include "game/flow/LevelPool.h"
#include "game/grid/GridManager.h"

namespace {

// Turn of a one- or two-cell bus about the vertical axis, degrees.
float BusYaw(BusDirection direction) {
    return direction == BusDirection::Horizontal ? 90.0f : 180.0f;
}

// The anchor cell of a placement when it lies inside the grid; otherwise null and the error line.
Node* AnchorCell(int x, int y) {
    Node* node = GridManager::GetNode(x, y);
    if (node == nullptr) {
        engine::Log::Error("Cell ({}, {}) is outside the {} x {} grid", x, y, GridManager::gridWidth(),
                           GridManager::gridHeight());
    }
    return node;
}

// The anchor cell of a one- or two-cell bus: inside the grid and empty; otherwise null and the error line.
Node* FreeAnchorCell(int x, int y) {
    Node* node = AnchorCell(x, y);
    if (node != nullptr && node->tileType != TileType::Empty) {
        engine::Log::Error("Selected node is not empty!");
        return nullptr;
    }
    return node;
}

// The bus of a freshly spawned bus object (null: the scene has no template of the kind). A template
// without a bus is a content fault: the object goes back to the pool.
Bus* BusOf(engine::GameObject* object) {
    if (object == nullptr) {
        engine::Log::Error("LevelManager: the scene has no template of this bus kind");
        return nullptr;
    }
    Bus* bus = object->GetComponentInChildren<Bus>(true);
    if (bus == nullptr) {
        engine::Log::Error("Bus template {} has no bus", object->name);
        LevelPool::Despawn(*object);
    }
    return bus;
}

void Cover(Node* node, Bus* bus) {
    if (node != nullptr) {
        node->SetCurrentBus(bus);
    }
}

} // namespace

void LevelManager::CreateBuses(const LevelData& data) {
    for (const ItemSpecs& item : data.Items) {
        const glm::ivec2 cell = CellOf(item.position);
        switch (item.busType) {
        case BusType::Short:
            SpawnShortBus(cell.x, cell.y, item.direction, item.ColorList, item.BusLockType);
            break;
        case BusType::Long:
            SpawnLongBus(cell.x, cell.y, item.direction, item.ColorList, item.BusLockType);
            break;
        case BusType::VeryLong:
            SpawnVeryLongBus(cell.x, cell.y, item.direction, item.ColorList, item.BusLockType);
            break;
        case BusType::DoubleLong:
            SpawnDoubleLongBus(cell.x, cell.y, item.direction, item.ColorList, item.BusLockType);
            break;
        default:
            engine::Log::Error("Unknow bus type: " + EnumName(item.busType));
            break;
        }
    }
}

Bus* LevelManager::SpawnShortBus(int x, int y, BusDirection direction, const std::vector<ColorsEnum>& colors,
                                 BusLockType busLockType) {
    if (FreeAnchorCell(x, y) == nullptr) {
        return nullptr;
    }
    engine::GameObject* object =
        SpawnUnderLevel(GameAssets::ShortBus(), CellPosition(x, y), BusYaw(direction));
    Bus* bus = BusOf(object);
    if (bus != nullptr) {
        bus->SetItem(x, y, colors, direction, busLockType);
    }
    return bus;
}

Bus* LevelManager::SpawnLongBus(int x, int y, BusDirection direction, const std::vector<ColorsEnum>& colors,
                                BusLockType busLockType) {
    return SpawnTwoCellBus(GameAssets::LongBus(), x, y, direction, colors, busLockType);
}

Bus* LevelManager::SpawnDoubleLongBus(int x, int y, BusDirection direction,
                                      const std::vector<ColorsEnum>& colors, BusLockType busLockType) {
    static const std::vector<ColorsEnum> defaultDecks{ColorsEnum::Blue, ColorsEnum::Orange};
    return SpawnTwoCellBus(GameAssets::DoubleLongBus(), x, y, direction,
                           colors.empty() ? defaultDecks : colors, busLockType);
}

Bus* LevelManager::SpawnTwoCellBus(const engine::Prefab* prefab, int x, int y, BusDirection direction,
                                   const std::vector<ColorsEnum>& colors, BusLockType busLockType) {
    Node* first = FreeAnchorCell(x, y);
    if (first == nullptr) {
        return nullptr;
    }
    if (direction == BusDirection::Vertical) {
        Node* above = GridManager::GetNode(x, y + 1);
        if (above == nullptr || above->currentBus != nullptr) {
            direction = BusDirection::Horizontal; // no room upwards: lie along the row instead
        }
    }
    const glm::ivec2 second =
        direction == BusDirection::Horizontal ? glm::ivec2(x + 1, y) : glm::ivec2(x, y + 1);
    Node* secondNode = GridManager::GetNode(second.x, second.y);
    if (secondNode == nullptr || secondNode->tileType != TileType::Empty) {
        engine::Log::Error("No Space!");
        return nullptr;
    }
    const glm::vec3 midpoint = (CellPosition(x, y) + CellPosition(second.x, second.y)) / 2.0f;
    engine::GameObject* object = SpawnUnderLevel(prefab, midpoint, BusYaw(direction));
    Bus* bus = BusOf(object);
    if (bus == nullptr) {
        return nullptr;
    }
    first->SetCurrentBus(bus);
    secondNode->SetCurrentBus(bus);
    bus->SetItem(x, y, colors, direction, busLockType);
    return bus;
}

Bus* LevelManager::SpawnVeryLongBus(int x, int y, BusDirection direction,
                                    const std::vector<ColorsEnum>& colors, BusLockType busLockType) {
    Node* anchor = AnchorCell(x, y);
    if (anchor == nullptr) {
        return nullptr;
    }
    if (anchor->currentBus != nullptr) {
        engine::Log::Warning("First node is already occupied!");
        return nullptr;
    }
    // A vertical bus that does not fit lies along the row when it fits there. A horizontal one is tested
    // too: its side cells could lie off the grid or hold another bus, which it would take over.
    if (!VeryLongBus::IsPlacementValid(x, y, direction)) {
        if (direction == BusDirection::Horizontal ||
            !VeryLongBus::IsPlacementValid(x, y, BusDirection::Horizontal)) {
            engine::Log::Warning("Invalid positions: Out of bounds or no space or node is already occupied!");
            return nullptr;
        }
        direction = BusDirection::Horizontal;
    }
    const glm::ivec4 sides = VeryLongBus::GetAdjacentPositions(x, y, direction);
    engine::GameObject* object = SpawnUnderLevel(GameAssets::VeryLongBus(), CellPosition(x, y));
    Bus* bus = BusOf(object);
    if (bus == nullptr) {
        return nullptr;
    }
    Cover(anchor, bus);
    Cover(GridManager::GetNode(sides.x, sides.y), bus);
    Cover(GridManager::GetNode(sides.z, sides.w), bus);
    bus->SetItem(x, y, colors, direction, busLockType);
    return bus;
}

FakeBus* LevelManager::SpawnFakeBus(Bus& bus, glm::vec3 position, glm::quat rotation, ColorsEnum color) {
    const engine::Prefab* ghost = GameAssets::FakeShortBus();
    if (dynamic_cast<LongBus*>(&bus) != nullptr) { // the double-decker too
        ghost = GameAssets::FakeLongBus();
    } else if (dynamic_cast<VeryLongBus*>(&bus) != nullptr) {
        ghost = GameAssets::FakeVeryLongBus();
    }
    if (!IsTemplate(ghost)) {
        engine::Log::Error("LevelManager: the scene has no ghost for this bus");
        return nullptr;
    }
    FakeBus* fake = LevelPool::Spawn(*ghost, position, rotation).GetComponent<FakeBus>();
    if (fake != nullptr) {
        fake->SetFakeBus(color);
    }
    return fake;
}
