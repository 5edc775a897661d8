/*
 * Moves a waiting crowd onto a matching bus in answer to the bus-release event. A release is
 * filtered by colour and by the level's end, then the neighbouring cells tell which exit faces the
 * bus, and each free passenger gets a route and a callback that reports its boarding to the queue
 * manager. The crowd's progress lives in flags on the passengers, and the counts are taken from
 * them afresh at each call. Awake has to run before OnEnable, which uses the event bus unchecked.
 */
#include "game/passengers/PeopleArea.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/Bus.h"
#include "game/buses/ColorManager.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/passengers/PassengerOld.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/WaypointController.h"

#include <algorithm>

void PeopleArea::Awake() {
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
}

void PeopleArea::OnEnable() {
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &PeopleArea::OnLevelLoaded);
    _eventBus->Subscribe<GameEvents::OnItemUnclicked>(this, &PeopleArea::OnItemUnclicked);
    // The static crowd tests look through this list, so an area back in the pool, whose passengers
    // may still be seated, cannot hold up a win.
    inPlay.push_back(this);
}

void PeopleArea::OnDisable() {
    _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &PeopleArea::OnLevelLoaded);
    _eventBus->Unsubscribe<GameEvents::OnItemUnclicked>(this, &PeopleArea::OnItemUnclicked);
    std::erase(inPlay, this);
    shrinkTween.Kill();
    // a passenger on its way walks outside the area: it comes back with the area, hidden
    for (PassengerOld* passenger : passengers) {
        // A passenger that has boarded no longer walks and is left alone here; Init brings it back
        // at the next InitData.
        if (passenger->IsWalking()) {
            passenger->Destroy();
        }
    }
}

void PeopleArea::InitData(int cellX, int cellY, ColorsEnum color) {
    engine::Log::Info("PeopleArea.InitData: {}, {}", cellX, cellY);
    x = cellX;
    y = cellY;
    // With no node at this cell the grid stays untouched, but the area is still coloured, scaled
    // and seated.
    if (Node* node = GridManager::GetNode(x, y)) {
        node->SetCurrentBus(nullptr);
        node->tileType = TileType::PeopleArea;
    }
    SetColor(color);
    // Both kills come before the scale is set, so that no shrink still pending or running can
    // overwrite the 1.
    shrinkTween.Kill();
    engine::Tweens::Kill(&transform());
    transform().SetLocalScale(glm::vec3(1.0f));
    for (PassengerOld* passenger : passengers) {
        passenger->Init();
    }
}

void PeopleArea::SetColor(ColorsEnum color) {
    Color = color;
    for (PassengerOld* passenger : passengers) {
        passenger->SetColor(color);
    }
    ColorManager* colors = ColorManager::Instance();
    engine::Material* material = colors != nullptr ? colors->GetMaterialFromColor(color) : nullptr;
    // Without a colour manager or a material the rim keeps its earlier tint, though the passengers
    // have been given the new colour.
    if (rim != nullptr && material != nullptr) {
        rim->material().SetColor("_BaseColor", material->GetColor("_BaseColor"));
    }
}

// A passenger sent but not boarded counts as walking, a boarded one in neither count. A crowd of 6
// with 2 seated, 3 walking and 1 boarded gives 2 waiting and 3 walking.
int PeopleArea::WaitingCount() const {
    return static_cast<int>(std::count_if(passengers.begin(), passengers.end(),
                                          [](const PassengerOld* p) { return !p->IsPassengerOnBus; }));
}

int PeopleArea::WalkingCount() const {
    return static_cast<int>(std::count_if(passengers.begin(), passengers.end(),
                                          [](const PassengerOld* p) { return p->IsWalking(); }));
}

bool PeopleArea::AnyCrowdLeft() {
    return std::any_of(inPlay.begin(), inPlay.end(), [](const PeopleArea* area) {
        return area->WaitingCount() + area->WalkingCount() > 0;
    });
}

bool PeopleArea::AnyCrowdWalking() {
    return std::any_of(inPlay.begin(), inPlay.end(),
                       [](const PeopleArea* area) { return area->WalkingCount() > 0; });
}

// An area at (3, 4) looks at (4, 4), then (2, 4) for a vertical bus, and at (3, 5), then (3, 3)
// for a horizontal one. The neighbour must hold this very bus, and `side` is written just when the
// result is true.
bool PeopleArea::SideOf(const Bus& bus, PassengerPoint& side) const {
    // a cell outside the grid holds no bus
    const auto holds = [&bus](int cellX, int cellY) {
        const Node* node = GridManager::GetNode(cellX, cellY);
        return node != nullptr && node->tileType == TileType::Bus && node->currentBus == &bus;
    };
    if (bus.direction == BusDirection::Vertical) {
        if (holds(x + 1, y)) {
            engine::Log::Info("Otobüs sağ tarafımızda!");
            side = PassengerPoint::Right;
            return true;
        }
        if (holds(x - 1, y)) {
            engine::Log::Info("Otobüs sol tarafımızda!");
            side = PassengerPoint::Left;
            return true;
        }
        return false;
    }
    if (holds(x, y + 1)) {
        engine::Log::Info("Otobüs üst tarafımızda!");
        side = PassengerPoint::Top;
        return true;
    }
    if (holds(x, y - 1)) {
        engine::Log::Info("Otobüs alt tarafımızda!");
        side = PassengerPoint::Bottom;
        return true;
    }
    return false;
}

void PeopleArea::OnItemUnclicked(const GameEvents::OnItemUnclicked& event) {
    // The event may carry no bus: the passenger booster fires it with null to start a dispatch
    // pass, which concerns no crowd.
    if (event.Bus == nullptr || event.Bus->CurrentColor() != Color) {
        return;
    }
    if (const QueueManager* queues = QueueManager::Instance(); queues != nullptr && queues->isLevelOver) {
        return; // nobody comes out once the level has ended
    }
    PassengerPoint side = PassengerPoint::Top;
    if (SideOf(*event.Bus, side)) {
        MovePassengers(side, *event.Bus);
    }
}

void PeopleArea::MovePassengers(PassengerPoint targetDirection, Bus& bus) {
    WaypointNode* target =
        waypointController != nullptr
            ? waypointController->GetNode(waypointController->GetExitPoint(targetDirection))
            : nullptr;
    // Those already sent are skipped, so a later bus continues where the last one stopped: from a
    // crowd of 6, a bus with 4 free seats takes indices 5 to 2, and the next bus starts at 1.
    for (auto it = passengers.rbegin(); it != passengers.rend(); ++it) {
        PassengerOld& passenger = **it;
        if (passenger.IsPassengerOnBus) {
            continue;
        }
        // the seat is tested before each send, so a bus never takes one passenger more than it holds
        if (bus.IsItemFull()) {
            break;
        }
        passenger.IsPassengerOnBus = true;
        // The vector is a member: without this, a route from an earlier call would be walked again
        // when there is no target node.
        route.clear();
        if (waypointController != nullptr && target != nullptr) {
            WaypointNode* exit =
                waypointController->GetNode(waypointController->GetExitPoint(passenger.passengerPoint));
            waypointController->GetPath(exit, target, route);
        }
        // it walks outside the area, which may shrink under it
        passenger.transform().SetParent(transform().parent(), true);
        bus.PassangerComing(passenger);
        passenger.MoveFromPath(route, bus, [this] { PassengerArrived(); });
    }
    // This tests who has been sent, not who has boarded, so the shrink may run while some still
    // walk. It ends 2 s after this call: 1.5 s of delay and 0.5 s of scaling.
    if (WaitingCount() == 0) {
        shrinkTween = engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds)
                          .SetEase(engine::Ease::InBack)
                          .SetDelay(kShrinkDelay);
    }
}

void PeopleArea::PassengerArrived() {
    if (QueueManager* queues = QueueManager::Instance()) {
        queues->CrowdPassengerArrived();
    }
}
