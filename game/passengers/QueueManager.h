#pragma once

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "game/core/SceneSingleton.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Transform;
}
class Bus;
class EventBus;
class Node;
class Passanger;
class Spline;
struct LevelData;

// The one dispatcher of passengers: fills the queues of each level, runs a dispatch pass when the level
// starts and after every move, walks each dispatched passenger to its bus, keeps the count of passengers
// in line, runs the passenger booster, and turns the end of the clock into a failure once no walk is
// under way. The arrival of the passenger that empties the last queue completes the level.
class QueueManager : public SceneSingleton<QueueManager> {
public:
    static constexpr float kMaxDispatchStagger = 0.15f; // seconds; each queue's random wait in a pass
    static constexpr int kBoosterSteps = 12;            // passengers the booster sends at most

    // --- scene settings ---
    float moveSpeed = 0.15f;      // seconds of walking per path cell
    float queueMoveSpeed = 0.12f; // seconds of one queue advance, and between two dispatches of a queue
    float splinePos = 1.75f;      // spacing of passengers along a queue, world units
    engine::Transform* spline = nullptr;  // parent of the main queues, moved beside the grid's last cell
    std::vector<Spline*> splinesList;     // this level's queues: the main queues, then the additional ones
    std::vector<Spline*> splinesMainList; // the main queues

    // Turns the player's moves on or off; the game manager sets it (empty: the queue manager cannot).
    std::function<void(bool)> SetInputManager;

    bool isPassangerOperationContinue = false; // the latest dispatched passenger has not arrived yet
    Passanger* currentOperationPassenger = nullptr;
    int passengerBoosterQueueIndex = 0;
    bool isBoosterRunning = false;
    // The level was won or lost: nobody sets off for a bus until the next load or extra time, not even
    // after a bus that was lifted when the time ran out is put down.
    bool isLevelOver = false;

    // Subscribes to its events and readies the main queues in splinesList.
    void Initialize();
    // Fills this level's queues from the layout and shows their passengers.
    void AddPassangerToSpline(const LevelData& levelData);
    // Creates the additional queues of the layout on their head tiles and fills them.
    void AddAdditionalSplinesToList(const LevelData& levelData);
    // Stops the routines of the manager and of every queue: walks lose their arrival, timers stop.
    void StopCoroutine();
    // The passenger booster: up to 12 passengers sent out of turn; true when at least one was sent.
    engine::Task<bool> PassangerBoosterClicked();
    // No queue shows a passenger (colours not yet shown are not counted).
    bool CheckAllSplinesEmpty() const;
    // Every queue is busy (true for no queues): despite the name, true means none is available.
    bool CheckAllSplinesQueueAvailable() const;
    // Uniform in [0, 0.15] seconds.
    float GetRandomWaitTime() const;

    // Called by a people area when one of its passengers has boarded: the level is won when that was the
    // last of every crowd and no queue has anyone left or on the way.
    void CrowdPassengerArrived();
    // Called by the queues when one sends its head passenger.
    void PassangerOperationStarted(Passanger& passanger);
    // A passenger sets off for a bus, on foot or by the booster's jump: its seat is counted at once and the
    // bus is held until it arrives.
    void StartBoarding(Bus& bus, Passanger& passanger);
    // It arrives: it is seated in the bus, the bus and this manager take the arrival, it sits, and the one
    // that emptied the last queue completes the level.
    void Board(Bus& bus, Passanger& passanger, bool isLastPassanger);
    // Starts the walk along the path to the bus on its last cell (the seat reservation included) and
    // returns the routine that boards the passenger when the walk's time is up; the dispatching queue
    // owns it.
    engine::Routine MoveFromPath(const std::vector<Node*>& path, Passanger& passanger, bool isLastPassanger,
                                 glm::vec3 passangerOffset);

protected:
    void OnDestroy() override;

private:
    void SetSpline();
    void ResetSplines();
    // Builds ahead, in the level's build, as many passengers as the level can have alive at once: every
    // queue's visible maximum and a passenger for each seat of the lot's buses and its tunnels' buses.
    // Passengers shown later in the play are then taken from the pool, not built mid-frame.
    void PrebuildPassengers(const LevelData& levelData) const;
    // The dispatch pass: every queue tries after its own random wait.
    void TryGetPassangerFromQueue();
    engine::Task<> GetPassengerFromQueue(Spline* queue);
    void CalcLeftPassengers();
    void LevelFailed();
    engine::Routine LevelFailedCoroutine();
    void PassangerArrived(Passanger& passanger);
    // The one place the level's completion is announced, once per level: a crowd's last passenger and a
    // queue's may both find the lot done.
    void LevelCompleted();
    // One phase of the booster over `queues`, starting at `startIndex` and wrapping back to it.
    engine::Task<bool> BoosterPhase(std::vector<Spline*> queues, int startIndex);
    engine::Task<> MoveHandler();
    engine::Routine BoardWhenArrived(Bus& bus, Passanger& passanger, bool isLastPassanger, float seconds);

    void OnItemUnclicked();
    void OnTimeOver();
    void OnLevelLoaded();
    void OnExtraTimeBougth();
    // The one place the level's failure is announced.
    void FireLevelFailed();

    EventBus* _eventBus = nullptr;
    int lastReportedCount = -1;
    std::vector<engine::Task<>> dispatchTasks; // the latest pass's tasks; nothing waits on them
    std::vector<glm::vec3> walkPoints;         // the latest walk's points, kept for their capacity
    // Counts level clear-ups, so that a booster pressed in one level sends nobody in the next.
    uint64_t levelEpoch = 0;
    bool levelCompleted = false; // announced for the level loaded last
};
