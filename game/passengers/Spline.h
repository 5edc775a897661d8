#pragma once

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "game/core/GameTypes.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace engine {
class SplinePath;
}
class EventBus;
class Node;
class Passanger;
class QueueManager;
class Tile;

// A queue: a line of passengers standing along a spline path beside the lot. It holds the colours of
// every passenger it still has to deliver, shows up to 30 of them, moves them up when the head leaves,
// and tries to send its head passenger to a bus. It enters the grid at one cell, its head cell.
class Spline : public engine::Component {
public:
    static constexpr int maxNumberOfQueue = 30;       // passengers on show at most
    static constexpr float kHeadReadyDistance = 2.0f; // the head leaves once this close to the head end

    float distance = 0.0f;                  // where the next passenger shown will stand, world units
    std::vector<Passanger*> passangerQueue; // passengers on show, head first
    std::deque<ColorsEnum> passangerList;   // colours still to be shown, in order
    int order = 0;                          // index among its siblings, taken when enabled
    bool isQueueNotAvailable = false;       // the busy flag: a dispatch is under way or has just happened
    glm::vec3 spawnPosition{1000.0f};       // where new passengers are spawned before they take their place
    engine::SplinePath* path = nullptr;     // distance 0 is its start, the head end
    Tile* firstTile = nullptr;              // the head cell's tile; unset for the main queues

    // Colours not yet shown plus passengers on show.
    int PassengerCount() const { return static_cast<int>(passangerList.size() + passangerQueue.size()); }

    // Joins the queue manager that dispatches it (its spacing, timing and walks) and subscribes to the level
    // events: OnLevelEnded sets distance to 0, OnLevelLoaded clears the busy flag. Before anything else.
    void Initialize(QueueManager& manager);
    // Forgets every passenger and colour (the level clear-up removes the objects).
    void ClearQueue();
    void AddItemToPassangerList(ColorsEnum clr);
    void AddQueue(Passanger* passanger);
    // Makes room, once the level's colours are in, for every passenger of the list to bind to the path and
    // walk off at once, so that the play grows none of the queue's lists.
    void ReserveForPassengers();
    // Shows waiting passengers from the colour list until 30 are on show.
    void SpawnPassanger();
    bool CheckQueueEmpty() const { return passangerQueue.empty(); }
    bool GetQueueAvailable() const { return !isQueueNotAvailable; }
    // The offset added to every walking point of this queue's passengers, by its order.
    glm::vec3 GetOffset() const;

    // The first dispatch attempt of a pass: waits for the head to reach the head end, then sends it if a
    // bus can take it. A frame-loop task: stopping the queue's routines does not stop it.
    engine::Task<> TryGetPassangerFromQueueTask();
    // The follow-up attempt, without the wait for the head.
    void TryGetPassangerFromQueue();
    // The booster's jump of the head passenger onto the farthest suitable bus; false when none can take it.
    bool PassangerBoosterClicked();

    // The head cell: the grid's last cell for a main queue, else the first tile's cell.
    Node* GetFirstNode() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Plans the head passenger's walk and sends it; false (busy flag cleared) when there is no walk.
    bool SendHead(Passanger& passenger);
    // Starts the follow-up timer and advances the queue.
    void AdjustQueue();
    // Moves every passenger still in line up one place and shows the next one at the freed last place.
    void AdvanceQueue();
    QueueManager& Manager() const;
    engine::Routine StartGetPassangerCoroutine();
    void OnLevelEnded();
    void OnLevelLoaded();

    QueueManager* manager = nullptr; // set by Initialize
    EventBus* _eventBus = nullptr;
    // Counts level endings, so that an attempt that waited across a level change gives up.
    uint64_t levelEpoch = 0;
    static constexpr size_t kReservedWalk = 64; // cells
    std::vector<Node*> walk;                    // the head's walk as planned last, kept for its capacity
};
