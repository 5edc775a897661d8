/*
 * Runs one queue of passengers: colours wait in a list, become objects standing along a path, and
 * leave by a walk or a jump to a bus. SendHead takes the head off the line, starts its walk and
 * calls AdjustQueue, which moves the line up and starts a timer for the next attempt, so
 * dispatches can chain until the line is empty or SendHead sends nobody. isQueueNotAvailable keeps
 * walking dispatches from overlapping, and levelEpoch tells a waiting one that its level has
 * ended. Initialize must come first, as dispatching needs the manager.
 */
#include "game/passengers/Spline.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tweens.h"
#include "game/core/BetterWaitForSeconds.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameAssets.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelPool.h"
#include "game/grid/GridManager.h"
#include "game/grid/Tile.h"
#include "game/passengers/Passanger.h"
#include "game/passengers/QueueManager.h"

#include <cassert>

namespace {
constexpr float kBoosterJumpPower = 22.5f;
constexpr float kBoosterJumpSeconds = 0.75f;
const glm::vec3 kParkedPosition{1000.0f, 1000.0f, 1000.0f};
} // namespace

void Spline::Initialize(QueueManager& queueManager) {
    manager = &queueManager;
    walk.reserve(kReservedWalk); // room for a walk across a large lot, so the first walks do not grow it
    // The stored bus doubles as the mark of being subscribed, so a repeated call does not
    // subscribe a second time.
    if (_eventBus == nullptr) {
        _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
        _eventBus->Subscribe<GameEvents::OnLevelEnded>(this, &Spline::OnLevelEnded);
        _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &Spline::OnLevelLoaded);
    }
}

QueueManager& Spline::Manager() const {
    assert(manager != nullptr && "a queue is initialised by its queue manager before it is used");
    return *manager;
}

void Spline::OnDestroy() {
    if (_eventBus != nullptr) {
        _eventBus->Unsubscribe<GameEvents::OnLevelEnded>(this, &Spline::OnLevelEnded);
        _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &Spline::OnLevelLoaded);
    }
}

void Spline::OnEnable() {
    order = transform().GetSiblingIndex();
}

// The new epoch ends an attempt still waiting for its head. The busy flag is not touched here;
// OnLevelLoaded clears it.
void Spline::OnLevelEnded() {
    distance = 0.0f;
    ++levelEpoch;
}

void Spline::OnLevelLoaded() {
    isQueueNotAvailable = false;
}

void Spline::ClearQueue() {
    passangerQueue.clear();
    passangerList.clear();
}

void Spline::AddItemToPassangerList(ColorsEnum clr) {
    passangerList.push_back(clr);
}

void Spline::AddQueue(Passanger* passanger) {
    passangerQueue.push_back(passanger);
}

void Spline::ReserveForPassengers() {
    // Counts only colours not yet shown, so it must run before SpawnPassanger takes entries off
    // the list. 40 colours ask for room for 40 more positioners and 41 routines.
    const size_t passengers = passangerList.size();
    if (path != nullptr) {
        path->ReserveMorePositioners(passengers);
    }
    ReserveRoutines(passengers + 1); // each walk, and the follow-up timer
}

void Spline::SpawnPassanger() {
    const engine::Prefab* passengerTemplate = GameAssets::PassengerPf();
    LevelManager* levelManager = LevelManager::Instance();
    if (!IsTemplate(passengerTemplate)) {
        if (!passangerList.empty()) {
            engine::Log::Error("Spline {}: no passenger template in the scene", gameObject().name);
        }
        return;
    }
    // Each passenger shown takes the current distance and pushes it on by splinePos: from 0 with a
    // spacing of 1.5 they stand at 0, 1.5 and 3.
    while (!passangerList.empty() && passangerQueue.size() < maxNumberOfQueue) {
        engine::GameObject& object =
            LevelPool::Spawn(*passengerTemplate, spawnPosition, glm::quat(1, 0, 0, 0),
                             levelManager ? levelManager->levelParent : nullptr);
        object.transform().SetPosition(kParkedPosition);
        Passanger* passanger = object.GetComponent<Passanger>();
        passanger->SetPassanger();
        passanger->SetColor(passangerList.front());
        passanger->splinePositioner->Bind(path);
        passanger->SetDistance(distance);
        distance += Manager().splinePos;
        AddQueue(passanger);
        passangerList.pop_front();
    }
}

// Keeps walks over the same cells apart: a point at x 5, z 5 becomes 4, 4 for order 0, stays put
// for order 1 and becomes 6, 6 for order 2.
glm::vec3 Spline::GetOffset() const {
    switch (order) {
    case 0:
        return {-1.0f, 0.0f, -1.0f};
    case 2:
        return {1.0f, 0.0f, 1.0f};
    default:
        return {0.0f, 0.0f, 0.0f};
    }
}

Node* Spline::GetFirstNode() const {
    return firstTile == nullptr ? GridManager::GetLastNode() : GridManager::GetNodeFromTile(*firstTile);
}

engine::Task<> Spline::TryGetPassangerFromQueueTask() {
    if (passangerQueue.empty() || isQueueNotAvailable) {
        co_return;
    }
    // Set before the wait, so that no second attempt starts while this one is suspended.
    isQueueNotAvailable = true;
    Passanger* head = passangerQueue.front();
    const uint64_t epoch = levelEpoch;
    if (!head->IsFirstPassenger()) {
        // The epoch is tested first, so head is not dereferenced once its level has ended.
        co_await engine::WaitUntil(
            [this, head, epoch] { return levelEpoch != epoch || head->IsFirstPassenger(); });
    }
    // A level change while waiting leaves a queue of another level behind: give up without touching it.
    if (levelEpoch != epoch) {
        // The busy flag stays as it is, since by now it may belong to an attempt of the next
        // level.
        co_return;
    }
    if (passangerQueue.empty() || passangerQueue.front() != head) {
        isQueueNotAvailable = false; // the head went another way (the booster): the queue may try again
        co_return;
    }
    SendHead(*head);
}

void Spline::TryGetPassangerFromQueue() {
    if (passangerQueue.empty() || isQueueNotAvailable) {
        return;
    }
    isQueueNotAvailable = true;
    SendHead(*passangerQueue.front());
}

bool Spline::SendHead(Passanger& passenger) {
    Node* firstNode = GetFirstNode();
    auto suits = [&passenger](Bus& bus) { return passenger.IsSuitableBus(bus); };
    // A null head cell counts as no walk, and FindWalk is then not called.
    const bool found = firstNode != nullptr && GridManager::FindWalk(suits, *firstNode, walk);
    QueueManager& queues = Manager();
    if (!found || queues.isLevelOver) {
        isQueueNotAvailable = false;
        return false;
    }
    queues.PassangerOperationStarted(passenger);
    // The passenger leaves the line before CheckAllSplinesEmpty is asked, so that the answer does
    // not count it as still waiting here.
    passangerQueue.erase(passangerQueue.begin());
    const bool isLastPassanger = queues.CheckAllSplinesEmpty();
    StartRoutine(queues.MoveFromPath(walk, passenger, isLastPassanger, GetOffset()));
    AdjustQueue();
    return true;
}

void Spline::AdjustQueue() {
    // The busy flag stays set until this timer has run; it waits for the same queueMoveSpeed that
    // AdvanceTo is given.
    StartRoutine(StartGetPassangerCoroutine());
    AdvanceQueue();
}

void Spline::AdvanceQueue() {
    const QueueManager& queues = Manager();
    // each passenger goes to its slot, not one spacing on from where it stands: a booster's jump between
    // two advances would otherwise leave the heads short of the head end for good
    float slot = 0.0f;
    for (Passanger* passanger : passangerQueue) {
        passanger->AdvanceTo(slot, queues.queueMoveSpeed);
        slot += queues.splinePos;
    }
    // The first free slot: with a spacing of 1.5 and 29 passengers left, they go to 0 up to 42,
    // and SpawnPassanger places the next one at 43.5.
    distance = slot;
    SpawnPassanger();
}

engine::Routine Spline::StartGetPassangerCoroutine() {
    co_await BetterWaitForSeconds::Wait(Manager().queueMoveSpeed);
    // Cleared first, because TryGetPassangerFromQueue returns at once while it is set.
    isQueueNotAvailable = false;
    TryGetPassangerFromQueue();
}

bool Spline::PassangerBoosterClicked() {
    if (passangerQueue.empty()) {
        return false;
    }
    Passanger* passanger = passangerQueue.front();
    Node* firstNode = GetFirstNode();
    if (firstNode == nullptr) {
        return false;
    }
    const std::vector<Node*> targets =
        GridManager::GetTarget([passanger](Bus& bus) { return passanger->IsSuitableBus(bus); }, *firstNode);
    // The line has not been changed up to here, so a refused booster leaves it as it was.
    if (targets.empty()) {
        return false;
    }
    passangerQueue.erase(passangerQueue.begin());
    // From here the tween moves the transform, so the positioner must no longer place it on the
    // path.
    passanger->splinePositioner->SetEnabled(false);

    Node* target = targets.front();
    Bus* bus = target->currentBus;
    // Held as a pointer so that the callbacks can copy it; the landing comes after this method has
    // returned.
    QueueManager* queues = &Manager();
    // Asked after the erase and before AdvanceQueue, so it describes the queues without the
    // jumper.
    const bool isEmpty = queues->CheckAllSplinesEmpty();
    // A level cleared under the jump has sent the jumper and its bus back to the pool: it lands nowhere,
    // or it would sit in a bus of the next level and might complete that level.
    auto inPlay = [passanger] { return passanger->gameObject().activeInHierarchy(); };
    engine::Tweens::Jump(passanger->transform(), target->worldPosition, kBoosterJumpPower, 1,
                         kBoosterJumpSeconds)
        .SetEase(engine::Ease::Linear)
        .OnStart([queues, bus, passanger, inPlay] {
            if (inPlay()) {
                queues->StartBoarding(*bus, *passanger);
            }
        })
        .OnComplete([queues, bus, passanger, isEmpty, inPlay] {
            if (inPlay()) {
                queues->Board(*bus, *passanger, isEmpty);
            }
        });
    // No timer is started and the busy flag is left alone: a dispatch still waiting on this
    // passenger notices that the head has changed and releases the flag itself.
    AdvanceQueue();
    return true;
}
