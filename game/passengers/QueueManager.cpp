/*
 * Runs the passenger queues of a level from filling to the win or the failure. Building a level
 * deals colours to the queues and fills the pool; loading it or releasing a bus starts a dispatch
 * pass, in which each queue tries for itself and comes back here to walk and board its passenger.
 * The booster sends passengers outside these passes, and a pass asked for meanwhile waits for it.
 * Walks, booster and end of level are kept apart by shared flags, and a clear-up counter ends a
 * booster that outlives its level. Initialize must come before the first AddPassangerToSpline, as
 * each level starts again from the main queues stored there.
 */
#include "game/passengers/QueueManager.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tweens.h"
#include "game/buses/Bus.h"
#include "game/buses/ShortBus.h"
#include "game/core/BetterWaitForSeconds.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameAssets.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelPool.h"
#include "game/grid/GridManager.h"
#include "game/grid/Tile.h"
#include "game/passengers/AdditionalSpline.h"
#include "game/passengers/Passanger.h"
#include "game/passengers/PeopleArea.h"
#include "game/passengers/Spline.h"
#include "game/sound/SoundEffects.h"
#include "game/ui/GameUI.h"

#include <algorithm>

namespace {
constexpr float kQueueParentAhead = 8.25f; // world units beyond the last cell along +z
} // namespace

void QueueManager::Initialize() {
    // The pointer doubles as the mark of being subscribed, so a repeated Initialize does not
    // register the handlers twice.
    if (_eventBus == nullptr) {
        _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
        _eventBus->Subscribe<GameEvents::OnItemUnclicked>(this, &QueueManager::OnItemUnclicked);
        _eventBus->Subscribe<GameEvents::OnTimeOver>(this, &QueueManager::OnTimeOver);
        _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &QueueManager::OnLevelLoaded);
        _eventBus->Subscribe<GameEvents::OnExtraTimeBougth>(this, &QueueManager::OnExtraTimeBougth);
    }
    for (Spline* queue : splinesList) {
        queue->Initialize(*this);
    }
    // ResetSplines goes back to this copy, so Initialize must run while splinesList holds just the
    // main queues; additional ones present now would be kept as main queues.
    splinesMainList = splinesList;
}

void QueueManager::OnDestroy() {
    if (_eventBus != nullptr) {
        _eventBus->Unsubscribe<GameEvents::OnItemUnclicked>(this, &QueueManager::OnItemUnclicked);
        _eventBus->Unsubscribe<GameEvents::OnTimeOver>(this, &QueueManager::OnTimeOver);
        _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &QueueManager::OnLevelLoaded);
        _eventBus->Unsubscribe<GameEvents::OnExtraTimeBougth>(this, &QueueManager::OnExtraTimeBougth);
    }
}

void QueueManager::AddPassangerToSpline(const LevelData& levelData) {
    // The order of the steps matters: the colours are dealt while the list holds the main queues
    // alone, the additional queues join with their own passengers, and spawning comes last, when
    // the pool has been filled.
    ResetSplines();
    SetSpline();
    for (const PassangerClass& entry : levelData.passangers) {
        for (int i = 0; i < entry.count && !splinesList.empty(); ++i) {
            // Dealing starts again at the first queue for each entry. With two queues, 3 red and
            // then 2 blue give red, red, blue to the first and red, blue to the second. The loop's
            // test for an empty list also keeps the modulo from dividing by zero.
            splinesList[i % splinesList.size()]->AddItemToPassangerList(entry.color);
        }
    }
    if (!levelData.queues.empty()) {
        AddAdditionalSplinesToList(levelData);
    }
    PrebuildPassengers(levelData);
    for (Spline* queue : splinesList) {
        queue->ReserveForPassengers();
        queue->SpawnPassanger();
    }
}

void QueueManager::PrebuildPassengers(const LevelData& levelData) const {
    const engine::Prefab* passengerTemplate = GameAssets::PassengerPf();
    if (!IsTemplate(passengerTemplate)) {
        return; // the queues say so when they spawn
    }
    size_t queued = 0;
    size_t shown = 0;
    for (const Spline* queue : splinesList) {
        const size_t waiting = queue->passangerList.size();
        queued += waiting;
        shown += std::min(waiting, static_cast<size_t>(Spline::maxNumberOfQueue));
    }
    size_t seats = 0;
    for (const Bus* bus : scene().FindObjectsOfType<Bus>()) {
        // A negative capacity would turn into a huge number when cast to size_t, hence the clamp
        // to 0.
        seats += static_cast<size_t>(std::max(bus->MaxPassengerCount, 0));
    }
    for (const SpawnerSpecs& tunnel : levelData.Spawners) {
        // Each colour listed for a tunnel stands for one short bus.
        seats += tunnel.colors.size() * ShortBus::capacity;
    }
    // No more passengers are built than there are queued colours: 40 queued, 20 shown and 12 seats
    // give 32, while 30 seats would give 50 and are cut to 40.
    LevelPool::Instance().pool().Prebuild(*passengerTemplate, std::min(queued, shown + seats));
}

void QueueManager::AddAdditionalSplinesToList(const LevelData& levelData) {
    for (const QueueInfo& info : levelData.queues) {
        Tile* tile = GridManager::GetTileObject(info.position);
        engine::GameObject* extraObject = tile ? tile->SpawnAdditionalQueueGFX(info.direction) : nullptr;
        AdditionalSpline* extra = extraObject ? extraObject->GetComponent<AdditionalSpline>() : nullptr;
        if (extra == nullptr || extra->Splines.empty()) {
            continue; // the tile or the template is missing; the tile has said so
        }
        for (Spline* queue : extra->Splines) {
            queue->firstTile = tile;
            // Additional queues are spawned for each level, so they are readied here and not in
            // the manager's Initialize.
            queue->Initialize(*this);
        }
        for (const PassangerClass& entry : info.passengers) {
            for (int i = 0; i < entry.count; ++i) {
                extra->Splines[i % extra->Splines.size()]->AddItemToPassangerList(entry.color);
            }
        }
        // Appended behind the main queues, whose indices therefore stay the same; the booster's
        // second phase counts on positions in this joined list.
        splinesList.insert(splinesList.end(), extra->Splines.begin(), extra->Splines.end());
    }
}

void QueueManager::ResetSplines() {
    for (Spline* queue : splinesList) {
        // An additional queue can be destroyed along with its level, so it is cleared just while
        // its object still exists; main queues are cleared without that test.
        if (std::find(splinesMainList.begin(), splinesMainList.end(), queue) != splinesMainList.end() ||
            !queue->gameObject().IsDestroyed()) {
            queue->ClearQueue();
        }
    }
    splinesList = splinesMainList;
}

void QueueManager::SetSpline() {
    // Looked up once and then kept: when the scene sets no parent, the level manager's first child
    // serves.
    if (spline == nullptr) {
        LevelManager* levelManager = LevelManager::Instance();
        if (levelManager != nullptr && levelManager->transform().childCount() > 0) {
            spline = levelManager->transform().GetChild(0);
        }
    }
    Node* last = GridManager::GetNode(GridManager::gridWidth() - 1, GridManager::gridHeight() - 1);
    if (spline != nullptr && last != nullptr) {
        // A last cell at z = 10 puts the parent at z = 18.25, with the cell's own x and y. Without
        // a parent or a last cell nothing moves.
        spline->SetPosition(last->worldPosition + kQueueParentAhead * glm::vec3(0, 0, 1));
    }
}

void QueueManager::StopCoroutine() {
    // The booster is a task, not a routine of this manager, so it is ended by comparing this
    // counter with the value it started with.
    ++levelEpoch;
    StopAllRoutines();
    for (Spline* queue : splinesList) {
        queue->StopAllRoutines();
    }
}

bool QueueManager::CheckAllSplinesEmpty() const {
    return std::all_of(splinesList.begin(), splinesList.end(),
                       [](const Spline* q) { return q->CheckQueueEmpty(); });
}

bool QueueManager::CheckAllSplinesQueueAvailable() const {
    return std::none_of(splinesList.begin(), splinesList.end(),
                        [](const Spline* q) { return q->GetQueueAvailable(); });
}

float QueueManager::GetRandomWaitTime() const {
    return engine::Random::Global().Range(0.0f, kMaxDispatchStagger);
}

void QueueManager::OnLevelLoaded() {
    levelCompleted = false;
    isLevelOver = false;
    // A walk cut off by StopCoroutine never reaches PassangerArrived, so the flag has to be
    // cleared here or it would block the booster in the new level.
    isPassangerOperationContinue = false;
    passengerBoosterQueueIndex = 0;
    CalcLeftPassengers();
    TryGetPassangerFromQueue();
}

void QueueManager::TryGetPassangerFromQueue() {
    if (CheckAllSplinesEmpty()) {
        return;
    }
    dispatchTasks.clear();
    for (Spline* queue : splinesList) {
        // One task per queue lets the queues wait and send independently of each other.
        dispatchTasks.push_back(GetPassengerFromQueue(queue));
    }
}

engine::Task<> QueueManager::GetPassengerFromQueue(Spline* queue) {
    // The queue object may go with its level while this waits; its weak handle tells.
    std::weak_ptr<engine::GameObject> alive = queue->gameObject().weak_from_this();
    co_await engine::Tasks::Delay(GetRandomWaitTime());
    auto object = alive.lock();
    // The handle can still lock while the object is already marked destroyed, so both are tested.
    if (!object || object->IsDestroyed()) {
        co_return;
    }
    co_await queue->TryGetPassangerFromQueueTask();
}

void QueueManager::OnItemUnclicked() {
    MoveHandler();
}

// A move made during the booster does not lose its pass: it is put off until the booster ends, so
// that the two do not send from the queues at the same time.
engine::Task<> QueueManager::MoveHandler() {
    if (isBoosterRunning) {
        co_await engine::Tasks::WaitUntil([this] { return !isBoosterRunning; });
    }
    // Read the double negative as: at least one queue is available.
    if (!CheckAllSplinesQueueAvailable()) {
        TryGetPassangerFromQueue();
    }
}

void QueueManager::PassangerOperationStarted(Passanger& passanger) {
    engine::Tweens::Kill(&passanger.transform());
    currentOperationPassenger = &passanger;
    isPassangerOperationContinue = true;
}

void QueueManager::PassangerArrived(Passanger& passanger) {
    // Just the latest passenger sent clears the flag. If A and then B set off, the arrival of A
    // changes nothing and that of B ends the operation.
    if (currentOperationPassenger == &passanger) {
        isPassangerOperationContinue = false;
    }
}

// The path must not be empty and its last node must hold a bus, as both are used unchecked. The
// seat is taken before the walk starts, so a later dispatch already finds it counted.
engine::Routine QueueManager::MoveFromPath(const std::vector<Node*>& path, Passanger& passanger,
                                           bool isLastPassanger, glm::vec3 passangerOffset) {
    passanger.splinePositioner->SetEnabled(false);
    CalcLeftPassengers();

    Bus* bus = path.back()->currentBus;
    StartBoarding(*bus, passanger);

    walkPoints.clear();
    for (const Node* node : path) {
        walkPoints.push_back(node->worldPosition + passangerOffset);
    }
    // The nearer door is judged from the cell before the bus; a path of one or two cells uses the
    // passenger's present position instead. The door then replaces the centre of the last cell as
    // the end of the walk.
    const glm::vec3 reference =
        path.size() > 2 ? path[path.size() - 2]->worldPosition : passanger.transform().position();
    walkPoints.back() = bus->GetClosestDoorToPoint(reference);

    // The bus's cell counts too: 6 cells at 0.15 s make 0.9 s. The tween and the boarding wait
    // share this value, so changing one alone would seat the passenger too early or too late.
    const float seconds = moveSpeed * static_cast<float>(path.size());
    engine::PathOptions options;
    options.resolution = 10;
    options.faceAlongPath = true;
    options.lookAhead = 0.0f;
    Passanger* walker = &passanger;
    engine::Tweens::Path(passanger.transform(), walkPoints, seconds, options)
        .SetEase(engine::Ease::Linear)
        .OnStart([walker, bus] {
            walker->KillTweens();
            walker->PlayRunAnim(false);
            bus->BusDoorOpen();
        })
        .OnComplete([walker] { walker->StopLineRendererCoroutine(); });
    return BoardWhenArrived(*bus, passanger, isLastPassanger, seconds);
}

engine::Routine QueueManager::BoardWhenArrived(Bus& bus, Passanger& passanger, bool isLastPassanger,
                                               float seconds) {
    // The wait, not the tween, times the arrival.
    co_await BetterWaitForSeconds::Wait(seconds);
    Board(bus, passanger, isLastPassanger);
}

void QueueManager::StartBoarding(Bus& bus, Passanger& passanger) {
    bus.IncreaseNumberOfPassanger();
    bus.PassangerComing(passanger);
}

void QueueManager::Board(Bus& bus, Passanger& passanger, bool isLastPassanger) {
    bus.ShowNextPassanger(passanger);
    bus.PassangerArrived(passanger);
    PassangerArrived(passanger);
    passanger.PlaySitAnim();
    // a crowd still waiting or walking wins the level with its own last passenger
    if (isLastPassanger && !PeopleArea::AnyCrowdLeft()) {
        LevelCompleted();
    }
}

void QueueManager::CrowdPassengerArrived() {
    // Empty queues are not enough, since the last passenger sent from one may still be walking; in
    // that case Board completes the level when it arrives.
    if (!PeopleArea::AnyCrowdLeft() && CheckAllSplinesEmpty() && !isPassangerOperationContinue &&
        !isBoosterRunning) {
        LevelCompleted();
    }
}

void QueueManager::LevelCompleted() {
    // Kept apart from isLevelOver, which a failure also sets and extra time clears; this one stays
    // set until the next level load.
    if (levelCompleted) {
        return;
    }
    levelCompleted = true;
    isLevelOver = true;
    _eventBus->Fire(GameEvents::OnLevelCompleted{});
}

void QueueManager::FireLevelFailed() {
    // Set before the event, so that its handlers already find the level over.
    isLevelOver = true;
    _eventBus->Fire(GameEvents::OnLevelFailed{});
}

void QueueManager::OnExtraTimeBougth() {
    isLevelOver = false;
}

void QueueManager::CalcLeftPassengers() {
    int total = 0;
    for (const Spline* queue : splinesList) {
        total += queue->PassengerCount();
    }
    // The display is updated just when the total changes. The stored count starts at -1, so even a
    // first total of 0 differs from it.
    if (total != lastReportedCount) {
        lastReportedCount = total;
        if (GameUI* hud = GameUI::Instance()) {
            hud->SetInlineCount(total);
        }
    }
}

void QueueManager::OnTimeOver() {
    LevelFailed();
}

void QueueManager::LevelFailed() {
    // Input goes off first, so the player starts no new move while the failure waits for walks
    // under way.
    if (SetInputManager) {
        SetInputManager(false);
    }
    if (isPassangerOperationContinue || PeopleArea::AnyCrowdWalking()) {
        StartRoutine(LevelFailedCoroutine());
    } else {
        FireLevelFailed();
    }
}

engine::Routine QueueManager::LevelFailedCoroutine() {
    co_await engine::WaitUntil(
        [this] { return !isPassangerOperationContinue && !PeopleArea::AnyCrowdWalking(); });
    // The last walk may have won the level during the wait. Then no queue shows anyone and no
    // crowd is left, and no failure is announced.
    if (!CheckAllSplinesEmpty() || PeopleArea::AnyCrowdLeft()) {
        FireLevelFailed();
    }
}

engine::Task<bool> QueueManager::PassangerBoosterClicked() {
    if (isPassangerOperationContinue || isBoosterRunning) {
        co_return false;
    }
    isBoosterRunning = true;
    passengerBoosterQueueIndex = 0;
    const uint64_t epoch = levelEpoch;
    bool used = co_await BoosterPhase(splinesMainList, 0);
    // The second phase is tried when the main queues sent nobody. It starts at index 3, so it
    // needs at least 4 queues, and it is skipped when the level was cleared meanwhile.
    if (!used && splinesList.size() >= 4 && levelEpoch == epoch) {
        used = co_await BoosterPhase(splinesList, 3);
    }
    // Lowered before the event, whose handler would otherwise wait for the booster instead of
    // starting its pass at once.
    isBoosterRunning = false;
    if (used && levelEpoch == epoch) {
        _eventBus->Fire(GameEvents::OnItemUnclicked{nullptr});
    }
    co_return used;
}

// The list is taken by value because splinesList can be rebuilt while this task is suspended.
engine::Task<bool> QueueManager::BoosterPhase(std::vector<Spline*> queues, int startIndex) {
    bool used = false;
    passengerBoosterQueueIndex = startIndex;
    // A level cleared between two steps ends the phase: its queues, side queues included, are gone.
    const uint64_t epoch = levelEpoch;
    for (int step = 0; step < kBoosterSteps && !queues.empty() && levelEpoch == epoch; ++step) {
        // The search runs from the index to the end without wrapping, and the index then grows by
        // one whichever queue was found. With three queues from index 0 and the middle one empty,
        // the steps pick queues 0, 2 and 2, then the index returns to 0. A step that finds nobody
        // still uses up one of the 12.
        auto firstShowing =
            std::find_if(queues.begin() + std::min<size_t>(passengerBoosterQueueIndex, queues.size()),
                         queues.end(), [](const Spline* q) { return !q->CheckQueueEmpty(); });
        if (firstShowing != queues.end()) {
            Spline* queue = *firstShowing;
            if (queue->PassangerBoosterClicked()) {
                // The sound plays once per press, as the second phase runs just when the first
                // sent nobody.
                if (!used) {
                    SoundEffects::Play(GameSound::PassengerBooster);
                }
                used = true;
            }
            if (!queue->GetQueueAvailable()) {
                co_await engine::Tasks::WaitUntil(
                    [this, queue, epoch] { return levelEpoch != epoch || queue->GetQueueAvailable(); });
            }
            co_await engine::Tasks::DelayMs(engine::Random::Global().Range(10, 50));
        }
        ++passengerBoosterQueueIndex;
        if (passengerBoosterQueueIndex >= static_cast<int>(queues.size())) {
            passengerBoosterQueueIndex = startIndex;
        }
    }
    co_return used;
}
