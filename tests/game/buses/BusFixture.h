#pragma once

#include "content/BusPrefabs.h"
#include "content/Tuning.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/buses/Bus.h"
#include "game/buses/BusController.h"
#include "game/buses/ColorManager.h"
#include "game/buses/ColorTable.h"
#include "game/core/Container.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelPool.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/grid/Tile.h"
#include "tests/support/FakePassenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A headless runtime with the event bus, the colour manager and a grid of tiles at the game's cell
// spacing, on which tests place buses from their templates.
class BusFixture : public testing::Test {
public:
    // Centre of cell (x, y) at the game's spacing.
    static glm::vec3 World(int x, int y) {
        return {x * GameTuning().xOffset, 0.0f, y * GameTuning().yOffset};
    }

protected:
    BusFixture() {
        Container::InitializeOnce();
        runtime.scene().CreateObject("Colors").AddComponent<ColorManager>().colors =
            ColorTable::CreateColorClasses();
        MakeGrid(4, 4);
    }

    // A new grid of tiles, cell (x, y) at (x * xOffset, 0, y * yOffset).
    void MakeGrid(int width, int height) {
        GridManager::CreateGrid(width, height);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                engine::GameObject& tile =
                    runtime.scene().CreateObject(std::to_string(x) + " " + std::to_string(y));
                tile.transform().SetPosition(World(x, y));
                tile.AddComponent<Tile>().SetTileSpecs(x, y);
                Node* node = GridManager::GetNode(x, y);
                node->tileObject = &tile;
                node->worldPosition = World(x, y);
            }
        }
    }

    static Tile* TileAt(int x, int y) { return GridManager::GetNode(x, y)->tileObject->GetComponent<Tile>(); }

    // A bus of the template placed on cell (x, y) the way level construction places one.
    template <typename Kind>
    Kind& Place(const engine::Prefab& prefab, int x, int y, BusDirection direction = BusDirection::Horizontal,
                std::vector<ColorsEnum> colors = {ColorsEnum::Red}, BusLockType lock = BusLockType::None) {
        engine::GameObject& object = LevelPool::Spawn(prefab, World(x, y), glm::quat(1, 0, 0, 0));
        Kind& bus = *object.GetComponent<Kind>();
        bus.SetItem(x, y, std::move(colors), direction, lock);
        bus.SetObjectPosition(bus.GetCurrentNode());
        return bus;
    }

    testing_support::FakePassenger& Passenger(const std::string& name = "passenger") {
        return testing_support::FakePassenger::Create(runtime.scene(), name);
    }

    // Sends a passenger to the bus and lets it arrive at once, as the passenger logic does.
    static void Board(Bus& bus, testing_support::FakePassenger& passenger) {
        bus.IncreaseNumberOfPassanger();
        bus.PassangerComing(passenger);
        bus.BusDoorOpen();
        bus.ShowNextPassanger(passenger);
        bus.PassangerArrived(passenger);
    }

    // Frames of real time `seconds` long in all (game time follows the time scale).
    void StepRealSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / engine::Runtime::kHeadlessFrameTime + 0.5f);
        runtime.StepFrames(frames);
    }

    static std::string Cell(const Node* node) {
        return node == nullptr
                   ? "null"
                   : "(" + std::to_string(node->Position.x) + "," + std::to_string(node->Position.y) + ")";
    }

    engine::Runtime runtime;
};

// Counts the deliveries of one event while it lives.
template <typename Event> class EventCounter {
public:
    EventCounter() { events().template Subscribe<Event>(this, &EventCounter::Count); }
    ~EventCounter() { events().template Unsubscribe<Event>(this, &EventCounter::Count); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count = 0;
    Event last{};

private:
    static EventBus& events() { return ServiceLocator::Instance().Resolve<EventBus>(); }
    void Count(const Event& event) {
        ++count;
        last = event;
    }
};
