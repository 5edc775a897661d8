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

// The seat line of a double-decker: seats passengers at its seat points one after another; the lower
// deck takes the first half of the points, the upper deck the second half.
class PassengerSitLine : public engine::Component {
public:
    std::vector<engine::Transform*> Points;   // seat points in filling order
    const engine::Prefab* particle = nullptr; // small effect played when a passenger sits down
    SeatedPassengers::List stickmansList;     // passengers seated now
    int passangerCount = 0;                   // index of the next seat point

    // Seats the passenger at the next seat point, drops it in and plays the effect. Nothing when every
    // seat point is taken.
    void PassangerAdded(IPassenger& passanger);
    // Hides every seated figure that still exists.
    void DisableAllPassangers();
    // Forgets the seated passengers (count 0, list emptied); the objects are not touched.
    void Restore();
    // Removes every seated passenger from play and empties the list; the count is kept, so the next
    // passenger takes the next seat point. Stops at an object that is not a passenger and logs it.
    void DestroyStickmans();
};
