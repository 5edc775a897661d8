#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameTypes.h"

#include <vector>

namespace engine {
class MeshRenderer;
}
namespace GameEvents {
struct OnItemUnclicked;
}
class Bus;
class EventBus;
class PassengerOld;
class WaypointController;
class WaypointNode;

// A grid cell holding a small crowd of one colour. A bus of that colour dropped beside it, on the side
// its orientation faces the area with (a vertical bus left or right of it, a horizontal one above or
// below), takes passengers from it until the bus is full: each walks the area's waypoints to the exit
// facing the bus, then to the bus's nearer door. A crowd still waiting or walking keeps its level from
// being won. The area shrinks away once all of its passengers have gone.
class PeopleArea : public engine::Component {
public:
    static constexpr float kShrinkDelay = 1.5f; // seconds after the last passenger has gone
    static constexpr float kShrinkSeconds = 0.5f;

    std::vector<PassengerOld*> passengers;            // its crowd, children of the template
    WaypointController* waypointController = nullptr; // its walkway graph
    engine::MeshRenderer* rim = nullptr;              // the pad's rim, tinted with the colour
    ColorsEnum Color = ColorsEnum::None;

    int X() const { return x; }
    int Y() const { return y; }

    // Placed by level construction on cell (x, y), right after it was taken from the pool there: marks
    // the cell PeopleArea, takes the colour, seats the whole crowd again and stands at full size.
    void InitData(int x, int y, ColorsEnum color);
    // Stores the colour and gives it to every passenger and to the rim.
    void SetColor(ColorsEnum color);
    // Sends passengers to the bus from the exit on that side, last to first, while the bus has a seat
    // left; the bus is held until every one of them has boarded.
    void MovePassengers(PassengerPoint targetDirection, Bus& bus);

    // Passengers not sent yet, and sent but not yet on their bus.
    int WaitingCount() const;
    int WalkingCount() const;

    // Some area in play still has passengers waiting or walking.
    static bool AnyCrowdLeft();
    static bool AnyCrowdWalking();

protected:
    void Awake() override;
    // Subscribes to the level load and to released buses while in play.
    void OnEnable() override;
    // Back in the pool: unsubscribes, stops the shrink, and calls back a passenger still on its way.
    void OnDisable() override;

private:
    void OnLevelLoaded() {}
    void OnItemUnclicked(const GameEvents::OnItemUnclicked& event);
    // The side of the area the bus stands on, as its orientation allows; false when it is not beside it.
    bool SideOf(const Bus& bus, PassengerPoint& side) const;
    void PassengerArrived();

    int x = 0;
    int y = 0;
    EventBus* _eventBus = nullptr;
    engine::TweenHandle shrinkTween;
    std::vector<WaypointNode*> route; // the walk of the passenger being sent; kept for its capacity
    static inline std::vector<PeopleArea*> inPlay; // every enabled area
};
