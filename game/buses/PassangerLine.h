#pragma once

#include "engine/scene/Component.h"
#include "game/buses/SeatedPassengers.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
struct Prefab;
} // namespace engine
class IPassenger;

// One seat row of a single-deck bus: seats the passengers dealt to it at its seat positions, in order.
class PassangerLine : public engine::Component {
public:
    SeatedPassengers::List stickmansList;          // seated passengers, in boarding order
    std::vector<engine::Transform*> linePositions; // seat positions, one per seat
    const engine::Prefab* particle = nullptr;      // small effect played when a passenger sits down
    int passangerCount = 0;                        // passengers seated in the row

    // Seats the passenger: reparents it into the row, lays out the row, drops it in and plays the effect.
    // Nothing when the row has no free seat position left.
    void PassangerAdded(IPassenger& passanger);
    // Hides every seated figure that still exists.
    void DisableAllPassangers();
    // Forgets the seated passengers (count 0, list emptied); the objects are not touched.
    void Reset();
    // Removes every seated passenger from play, in order; stops at an object that is not a passenger
    // and logs it. The list and count stay until the next Reset.
    void DestroyStickmans();
};
