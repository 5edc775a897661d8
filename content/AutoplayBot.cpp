/*
 * Plays a level through the pointer, as a person would, by pressing, dragging and releasing buses
 * in a play session. PlayLevel steps the session frame by frame and acts once the lot has been
 * calm for a while: first it follows the solver's plan, and if that is missing, finished or no
 * longer fits, it uses its own search. That search copies the live grid into a Lot, lists who
 * waits at the front as Heads, tries drags on copies of the Lot and compares their Scores. Every
 * action ends in Drag, after which the calm has to build up again.
 */
#include "content/AutoplayBot.h"

#include "content/PlaySession.h"
#include "content/solver/LevelSolver.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/buses/Bus.h"
#include "game/buses/BusController.h"
#include "game/buses/DoubleLongBus.h"
#include "game/buses/LongBus.h"
#include "game/buses/VeryLongBus.h"
#include "game/flow/LevelManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/passengers/Passanger.h"
#include "game/passengers/PeopleArea.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/Spline.h"
#include "game/ui/GameUI.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

constexpr glm::ivec2 kSteps[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
constexpr int kCatchUpFrames = 12;     // the bus reaches the finger before it is let go
constexpr int kSettledFrames = 12;     // frames of calm before the bot looks at the lot
constexpr int kStallFrames = 90;       // calm frames with every queue served before the queues are nudged
constexpr float kGraceSeconds = 60.0f; // beyond the time limit, for a level whose clock never started

// Seconds left on the HUD's clock.
int SecondsLeft() {
    const GameUI* hud = GameUI::Instance();
    return hud != nullptr ? hud->time : 0;
}

bool IsVerticalSide(QueueDirection side) {
    return side == QueueDirection::Left || side == QueueDirection::Right;
}

// A passenger enters a horizontal bus from the row above or below, a vertical one from beside it.
bool EntersAcross(const Bus& bus, glm::ivec2 step) {
    return bus.direction == BusDirection::Horizontal ? step.y != 0 : step.x != 0;
}

// glm vectors have no operator<, so a map keyed by cell needs this order: by x, then by y.
struct AnchorLess {
    bool operator()(glm::ivec2 a, glm::ivec2 b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

} // namespace

AutoplayBot::AutoplayBot(PlaySession& session) : session(session) {}

// The session's event counts may already hold earlier levels, so wins and losses are judged
// against the counts taken at the start. A loss or running out of time ends the loop and returns
// false.
AutoplayBot::LevelResult AutoplayBot::PlayLevel(int timeLimit) {
    const int completedBefore = session.events().Count("OnLevelCompleted");
    const int failedBefore = session.events().Count("OnLevelFailed");
    const float start = session.Time();
    moves = 0;
    int settled = 0;
    int stalled = 0;
    std::string nudgedAt; // the lot when the queues were last nudged: once more would change nothing
    PlanLevel();
    while (session.events().Count("OnLevelFailed") == failedBefore &&
           session.Time() - start < static_cast<float>(timeLimit) + kGraceSeconds) {
        if (session.events().Count("OnLevelCompleted") > completedBefore) {
            return {true, SecondsLeft(), moves};
        }
        session.Frames(1);
        // One unsettled frame sends the calm count back to zero, so the frames of calm must be
        // consecutive.
        settled = Settled() ? settled + 1 : 0;
        if (settled < kSettledFrames) {
            continue;
        }
        if (!planned.empty()) {
            if (!PlayPlanned()) {
                planned.clear(); // the lot went its own way: the bot's own rules from here
            }
            settled = stalled = 0;
        } else if (CallCrowd() || (SomeQueueIsStuck() && Move())) {
            settled = stalled = 0;
        } else if (++stalled >= kStallFrames && LotState() != nudgedAt) {
            // The stall count grows only on frames that are already calm enough, and a drag clears
            // it while an unsettled frame does not. With unbroken calm, the first nudge therefore
            // comes on calm frame 12 + 89 = 101.
            nudgedAt = LotState();
            Nudge();
            settled = stalled = 0;
        }
    }
    return {false, SecondsLeft(), moves};
}

// The plan is made from the level's layout, not from the live lot, so it has to be made before
// anything moves. Without a level manager, a readable layout or a solution, planned stays empty
// and PlayLevel falls to the bot's own rules.
void AutoplayBot::PlanLevel() {
    planned.clear();
    draggedBus = nullptr;
    planTries = 0;
    const LevelManager* level = session.scene().levelManager;
    std::string error;
    const std::optional<SolverLot> lot =
        level != nullptr ? SolverLot::FromLayout(level->CurrentLevel, error) : std::nullopt;
    if (!lot) {
        return;
    }
    LevelSolver::Limits limits;
    limits.search = LevelSolver::Search::FewestWaitingFirst;
    limits.maxStates = kPlanStates;
    for (const LevelSolver::Step& step : LevelSolver::Solve(*lot, limits).solution) {
        planned.push_back(step.move.route);
    }
}

// Returns true when a drag was made or the plan has just been completed, and false when the plan
// should be dropped. Whether a drag worked is checked on the next call, after the lot has settled
// again.
bool AutoplayBot::PlayPlanned() {
    const Lot lot = ReadLot();
    auto standing = [&lot](glm::ivec2 anchor) -> Bus* {
        for (const auto& [bus, at] : lot.anchors) {
            if (at == anchor) {
                return bus;
            }
        }
        return nullptr;
    };
    if (draggedBus != nullptr) {
        // the last planned drag is made once its bus stands where the plan put it; else it is tried again
        const std::vector<glm::ivec2>& made = planned.front();
        // A route of one cell is a tap: the bus is not meant to change place, so there is no
        // arrival to check and the step counts as made.
        if (made.size() == 1 || standing(made.back()) == draggedBus) {
            planned.erase(planned.begin());
            planTries = 0;
        }
        draggedBus = nullptr;
        if (planned.empty()) {
            return true;
        }
    }
    const std::vector<glm::ivec2> route = planned.front();
    Bus* bus = standing(route.front());
    // The try is counted only if the bus stands at the route's start and can be dragged. A bus
    // that stopped halfway is not found there, which ends the plan. planTries returns to 0 when a
    // step succeeds, so the limit applies to each step separately.
    if (bus == nullptr || !Draggable(*bus) || ++planTries > kPlanTries) {
        return false;
    }
    Drag(*bus, route);
    draggedBus = bus;
    return true;
}

// ReadLot visits the cells in a fixed order, so equal lots give equal strings. Passenger numbers
// are included, so boarding changes the state even when no bus has moved.
std::string AutoplayBot::LotState() {
    std::string state;
    for (const auto& [bus, anchor] : ReadLot().anchors) {
        state += std::to_string(anchor.x) + "," + std::to_string(anchor.y) + ":" +
                 std::to_string(bus->numberOfPassanger) + " ";
    }
    return state;
}

AutoplayBot::Lot AutoplayBot::ReadLot() {
    Lot lot;
    lot.width = GridManager::gridWidth();
    lot.height = GridManager::gridHeight();
    lot.cells.resize(static_cast<size_t>(lot.width) * lot.height);
    for (int x = 0; x < lot.width; ++x) {
        for (int y = 0; y < lot.height; ++y) {
            const Node* node = GridManager::GetNode(x, y);
            Bus* bus = node->tileType == TileType::Bus ? node->currentBus : nullptr;
            lot.At({x, y}) = {node->tileType, bus, bus != nullptr && bus->IsInsideTunnel};
            // A bus fills several cells but is listed in anchors once, at the node its controller
            // holds. A bus without a controller still blocks its cells, yet gets no anchor and so
            // is not considered for drags.
            if (bus != nullptr && bus->busController != nullptr && bus->busController->currentNode == node) {
                lot.anchors.emplace_back(bus, node->Position);
            }
        }
    }
    return lot;
}

// Works on a copy, but the Bus objects are shared with the live game, so passenger numbers and
// colours stay those of now. The caller must have checked that the bus fits at the target.
AutoplayBot::Lot AutoplayBot::Lot::With(Bus& bus, glm::ivec2 from, glm::ivec2 to) const {
    Lot moved = *this;
    // The old cells are cleared before the new ones are filled, since they can overlap: a two-cell
    // horizontal bus going from x = 1 to x = 2 leaves cells 1 and 2 for 2 and 3, and cell 2 must
    // end up taken.
    for (glm::ivec2 cell : CellsOf(bus, from)) {
        moved.At(cell) = {};
    }
    for (glm::ivec2 cell : CellsOf(bus, to)) {
        moved.At(cell) = {TileType::Bus, &bus};
    }
    for (auto& [placed, anchor] : moved.anchors) {
        if (placed == &bus) {
            anchor = to;
        }
    }
    return moved;
}

std::vector<AutoplayBot::Head> AutoplayBot::ReadHeads() const {
    std::vector<Head> heads;
    const QueueManager* queues = session.scene().queueManager;
    if (queues == nullptr) {
        return heads;
    }
    for (const Spline* queue : queues->splinesList) {
        const Node* first = queue->GetFirstNode();
        if (first == nullptr || (queue->passangerQueue.empty() && queue->passangerList.empty())) {
            continue;
        }
        // The front of passangerQueue decides the colour, and passangerList is used only when that
        // queue is empty. The check above ensures that one of them has an entry.
        ColorsEnum color = !queue->passangerQueue.empty() ? queue->passangerQueue.front()->color
                                                          : queue->passangerList.front();
        heads.push_back({first->Position, first->QueueDirection, color});
    }
    for (const PeopleArea* area : session.runtime().scene().FindObjectsOfType<PeopleArea>()) {
        if (area->WaitingCount() > 0) {
            heads.push_back({{area->X(), area->Y()}, QueueDirection::None, area->Color, true});
        }
    }
    return heads;
}

// The anchor is the middle of a three-cell bus but the lower end of a two-cell one: horizontal at
// (4, 2), they cover x 3 to 5 and x 4 to 5. Any other bus counts as one cell.
std::vector<glm::ivec2> AutoplayBot::CellsOf(const Bus& bus, glm::ivec2 anchor) {
    const glm::ivec2 along = bus.direction == BusDirection::Horizontal ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
    if (dynamic_cast<const VeryLongBus*>(&bus) != nullptr) {
        return {anchor - along, anchor, anchor + along};
    }
    if (dynamic_cast<const LongBus*>(&bus) != nullptr) {
        return {anchor, anchor + along};
    }
    return {anchor};
}

// Fullness is left out here, so the plan may drag a full bus out of the way; the bot's own rules
// go through Movable, which refuses one. Passing this check also means that the controller and its
// current node can be dereferenced.
bool AutoplayBot::Draggable(Bus& bus) {
    return !bus.IsLocked() && bus.canMove && !bus.isSelected && bus.busController != nullptr &&
           bus.busController->currentNode != nullptr;
}

bool AutoplayBot::Movable(Bus& bus) {
    return !bus.IsItemFull() && Draggable(bus);
}

bool AutoplayBot::Suitable(const Cell& cell, ColorsEnum color) {
    Bus* bus = cell.bus;
    return bus != nullptr && bus->CurrentColor() == color && !bus->IsItemFull() && !bus->isSelected &&
           !cell.inTunnel;
}

Bus* AutoplayBot::BusBesideCrowd(const Lot& lot, const Head& crowd) {
    for (glm::ivec2 step : kSteps) {
        const glm::ivec2 next = crowd.cell + step;
        if (!lot.Inside(next)) {
            continue;
        }
        const Cell& cell = lot.At(next);
        if (cell.type == TileType::Bus && Suitable(cell, crowd.color) && EntersAcross(*cell.bus, step)) {
            return cell.bus;
        }
    }
    return nullptr;
}

// A crowd needs a matching bus right beside it, while a queue can walk over empty cells to reach
// one.
bool AutoplayBot::Serves(const Lot& lot, const Head& head) {
    if (head.crowd) {
        return BusBesideCrowd(lot, head) != nullptr;
    }
    // A bus on the queue's first cell leaves no room to walk, so it alone decides the answer: its
    // colour must match and it must lie the right way for the side the queue comes from.
    const Cell& first = lot.At(head.cell);
    if (first.type == TileType::Bus) {
        return Suitable(first, head.color) &&
               (first.bus->direction == BusDirection::Vertical) == IsVerticalSide(head.side);
    }
    if (first.type != TileType::Empty) {
        return false;
    }
    // Breadth-first search over empty cells, with cell (x, y) kept at y * width + x: (3, 2) in a
    // lot 5 wide is 13.
    std::vector<bool> seen(lot.cells.size(), false);
    std::deque<glm::ivec2> open{head.cell};
    seen[head.cell.y * lot.width + head.cell.x] = true;
    while (!open.empty()) {
        const glm::ivec2 at = open.front();
        open.pop_front();
        for (glm::ivec2 step : kSteps) {
            const glm::ivec2 next = at + step;
            if (!lot.Inside(next)) {
                continue;
            }
            const Cell& cell = lot.At(next);
            // The direction of the step matters, not just the contact: a horizontal bus met from
            // its end does not count, though another path may still reach it from above or below.
            if (cell.type == TileType::Bus && Suitable(cell, head.color) && EntersAcross(*cell.bus, step)) {
                return true;
            }
            if (cell.type == TileType::Empty && !seen[next.y * lot.width + next.x]) {
                seen[next.y * lot.width + next.x] = true;
                open.push_back(next);
            }
        }
    }
    return false;
}

// One flood from all the heads together, so ground that several of them can reach is counted once.
// A head whose cell is not empty adds no starting point.
std::vector<bool> AutoplayBot::Region(const Lot& lot, const std::vector<Head>& heads) {
    std::vector<bool> seen(lot.cells.size(), false);
    std::deque<glm::ivec2> open;
    for (const Head& head : heads) {
        if (lot.At(head.cell).type == TileType::Empty && !seen[head.cell.y * lot.width + head.cell.x]) {
            seen[head.cell.y * lot.width + head.cell.x] = true;
            open.push_back(head.cell);
        }
    }
    while (!open.empty()) {
        const glm::ivec2 at = open.front();
        open.pop_front();
        for (glm::ivec2 step : kSteps) {
            const glm::ivec2 next = at + step;
            if (lot.Inside(next) && lot.At(next).type == TileType::Empty &&
                !seen[next.y * lot.width + next.x]) {
                seen[next.y * lot.width + next.x] = true;
                open.push_back(next);
            }
        }
    }
    return seen;
}

AutoplayBot::Score AutoplayBot::Evaluate(const Lot& lot, const std::vector<Head>& heads, glm::ivec2 place) {
    Score score;
    for (const Head& head : heads) {
        score.served += Serves(lot, head) ? 1 : 0;
    }
    const std::vector<bool> region = Region(lot, heads);
    score.region = static_cast<int>(std::count(region.begin(), region.end(), true));
    // A set, because a long bus is met once for each of its cells but should count once.
    std::set<Bus*> reachable;
    for (int x = 0; x < lot.width; ++x) {
        for (int y = 0; y < lot.height; ++y) {
            const Cell& cell = lot.At({x, y});
            if (cell.type != TileType::Bus || cell.bus->IsItemFull()) {
                continue;
            }
            for (glm::ivec2 step : kSteps) {
                // The cell a passenger would step from: for bus cell (2, 3) and step (0, 1) it is
                // (2, 2).
                const glm::ivec2 from = glm::ivec2(x, y) - step;
                if (lot.Inside(from) && region[from.y * lot.width + from.x] &&
                    EntersAcross(*cell.bus, step)) {
                    reachable.insert(cell.bus);
                }
            }
            // A bus parked on a head's own cell can be missed by the flood, which covers only
            // empty cells, so it is checked separately.
            for (const Head& head : heads) {
                if (head.cell == glm::ivec2(x, y) &&
                    (cell.bus->direction == BusDirection::Vertical) == IsVerticalSide(head.side)) {
                    reachable.insert(cell.bus);
                }
            }
        }
    }
    score.inReach = static_cast<int>(reachable.size());
    // parked becomes the distance in grid steps from place to the nearest head: with place (4, 1)
    // and heads at (1, 1) and (4, 6) it is min(3, 5) = 3. With no heads it is set to 0, so the
    // starting maximum does not leak out.
    score.parked = INT32_MAX;
    for (const Head& head : heads) {
        score.parked =
            std::min(score.parked, std::abs(head.cell.x - place.x) + std::abs(head.cell.y - place.y));
    }
    if (heads.empty()) {
        score.parked = 0;
    }
    return score;
}

// Breadth-first search over anchors, one cell at a time, so each place the bus can reach gets one
// route of the fewest steps. Staying at the start is not offered as a route.
std::vector<std::vector<glm::ivec2>> AutoplayBot::Routes(const Lot& lot, Bus& bus, glm::ivec2 start) {
    auto fits = [&](glm::ivec2 anchor) {
        for (glm::ivec2 cell : CellsOf(bus, anchor)) {
            if (!lot.Inside(cell)) {
                return false;
            }
            const Cell& c = lot.At(cell);
            // The bus's own cells count as free, or a long bus could not shift by one cell into
            // space it partly fills.
            if (!(c.type == TileType::Empty || (c.type == TileType::Bus && c.bus == &bus))) {
                return false;
            }
        }
        return true;
    };
    // The start is its own parent, which marks it as visited and keeps the search from coming back
    // to it.
    std::map<glm::ivec2, glm::ivec2, AnchorLess> cameFrom{{start, start}};
    std::deque<glm::ivec2> open{start};
    std::vector<std::vector<glm::ivec2>> routes;
    while (!open.empty()) {
        const glm::ivec2 at = open.front();
        open.pop_front();
        if (at != start) {
            std::vector<glm::ivec2> route{at};
            for (glm::ivec2 back = at; back != start; back = cameFrom[back]) {
                route.push_back(cameFrom[back]);
            }
            std::reverse(route.begin(), route.end());
            routes.push_back(std::move(route));
        }
        for (glm::ivec2 step : kSteps) {
            const glm::ivec2 next = at + step;
            if (!cameFrom.count(next) && fits(next)) {
                cameFrom[next] = at;
                open.push_back(next);
            }
        }
    }
    return routes;
}

std::vector<AutoplayBot::Plan> AutoplayBot::Drags(const Lot& lot, const std::vector<Head>& heads) {
    std::vector<Plan> drags;
    for (const auto& [bus, anchor] : lot.anchors) {
        if (!Movable(*bus)) {
            continue;
        }
        for (std::vector<glm::ivec2>& route : Routes(lot, *bus, anchor)) {
            // The score and the length are taken before the route is moved into the plan, which
            // leaves the local one unusable. A route of 4 cells is a drag of 3.
            Score score = Evaluate(lot.With(*bus, anchor, route.back()), heads, route.back());
            score.dragCells = static_cast<int>(route.size()) - 1;
            drags.push_back({bus, std::move(route), score});
        }
    }
    return drags;
}

std::optional<AutoplayBot::Plan> AutoplayBot::BestPlan() const {
    const Lot lot = ReadLot();
    const std::vector<Head> heads = ReadHeads();
    // The place affects only parked, so (0, 0) leaves the other parts of the present score as they
    // are.
    const auto now = Evaluate(lot, heads, {0, 0}).Gain();
    std::vector<Plan> drags = Drags(lot, heads);
    auto best = std::max_element(drags.begin(), drags.end(),
                                 [](const Plan& a, const Plan& b) { return a.score.Key() < b.score.Key(); });
    // The best drag must beat the present lot strictly; one that merely equals it would let the
    // bot shuffle buses without progress.
    if (best != drags.end() && best->score.Gain() > now) {
        return *best;
    }
    // nothing gains at once: look one drag further, as when a bus must clear the way for another
    std::optional<Plan> first;
    std::optional<Score> pair;
    for (const Plan& drag : drags) {
        // Every drag is followed by a full search of the lot it leaves, so this costs far more
        // than the single look above and runs only when that finds nothing.
        const Lot after = lot.With(*drag.bus, drag.route.front(), drag.route.back());
        for (const Plan& next : Drags(after, heads)) {
            // A second drag of the same bus is skipped, since its routes already cover every place
            // it can reach in one drag.
            if (next.bus == drag.bus || next.score.Gain() <= now) {
                continue;
            }
            Score together = next.score;
            // The pair is scored by the lot after both drags, with the lengths added: 3 cells and
            // then 2 count as 5. Only the first drag is returned; the next one is searched for
            // afresh once the lot has settled.
            together.dragCells += drag.score.dragCells;
            if (!pair || together.Key() > pair->Key()) {
                pair = together;
                first = drag;
            }
        }
    }
    return first;
}

bool AutoplayBot::Settled() const {
    const QueueManager* queues = session.scene().queueManager;
    if (queues != nullptr) {
        if (queues->isPassangerOperationContinue || queues->isBoosterRunning) {
            return false;
        }
        for (const Spline* queue : queues->splinesList) {
            if (!queue->GetQueueAvailable()) {
                return false;
            }
        }
    }
    const Lot lot = ReadLot();
    for (const Cell& cell : lot.cells) {
        if (cell.bus != nullptr && !cell.bus->IsItemFull() && !cell.bus->canMove) {
            return false; // a passenger is on the way to it
        }
        // Casting a null bus gives null, so empty cells pass through this check too.
        const auto* decks = dynamic_cast<const DoubleLongBus*>(cell.bus);
        if (decks != nullptr && !decks->isFirstFloor && decks->shapeChangeTween.IsActive()) {
            return false; // its lower deck has just filled: the upper deck's passengers are called next
        }
    }
    return true;
}

bool AutoplayBot::SomeQueueIsStuck() const {
    const Lot lot = ReadLot();
    for (const Head& head : ReadHeads()) {
        if (!Serves(lot, head)) {
            return true;
        }
    }
    return false;
}

bool AutoplayBot::Move() {
    std::optional<Plan> plan = BestPlan();
    if (!plan) {
        return false;
    }
    Drag(*plan->bus, plan->route);
    return true;
}

// A one-cell route makes Drag press and release the bus where it stands, which moves nothing.
// Movable is checked first, as it guarantees the controller and node read for the cell.
bool AutoplayBot::CallCrowd() {
    const Lot lot = ReadLot();
    for (const Head& head : ReadHeads()) {
        Bus* bus = head.crowd ? BusBesideCrowd(lot, head) : nullptr;
        if (bus != nullptr && Movable(*bus)) {
            Drag(*bus, {bus->busController->currentNode->Position});
            return true;
        }
    }
    return false;
}

// Taps the first movable bus in cell order. PlayLevel ignores the result and clears its counters
// even if no bus could be tapped.
bool AutoplayBot::Nudge() {
    const Lot lot = ReadLot();
    for (const Cell& cell : lot.cells) {
        if (cell.bus != nullptr && Movable(*cell.bus)) {
            Drag(*cell.bus, {cell.bus->busController->currentNode->Position});
            return true;
        }
    }
    return false;
}

// The cell centres are averaged in the world before projecting, so a two-cell bus is gripped
// midway between its cells. The scene must have a level manager and a camera.
glm::vec2 AutoplayBot::CentrePixel(const Bus& bus, glm::ivec2 anchor) const {
    const LevelManager& levels = *session.scene().levelManager;
    const std::vector<glm::ivec2> cells = CellsOf(bus, anchor);
    glm::vec3 centre(0.0f);
    for (glm::ivec2 cell : cells) {
        centre += levels.CellPosition(cell.x, cell.y);
    }
    centre /= static_cast<float>(cells.size());
    return glm::vec2(session.scene().camera->WorldToScreenPoint(centre));
}

// The route must hold at least the bus's own cell, where the press lands. Every intermediate cell
// is visited, so the pointer follows the path found free instead of cutting across occupied cells.
// Taps and nudges add to moves as well.
void AutoplayBot::Drag(Bus& bus, const std::vector<glm::ivec2>& route) {
    session.Press(CentrePixel(bus, route.front()));
    for (size_t i = 1; i < route.size(); ++i) {
        session.MoveTo(CentrePixel(bus, route[i]));
    }
    session.Frames(kCatchUpFrames);
    session.Release();
    ++moves;
}
