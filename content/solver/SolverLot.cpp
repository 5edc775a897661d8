#include "content/solver/SolverLot.h"

#include "content/PeopleAreaPrefab.h"
#include "content/Tuning.h"
#include "engine/core/Runtime.h"
#include "game/buses/DoubleLongBus.h"
#include "game/flow/LevelData.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kEmpty = -1;
constexpr int kBlocked = -2;
constexpr int kMainQueues = 3; // the scene's main queues, which all enter at the grid's last cell
constexpr glm::ivec2 kSteps[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};

glm::ivec2 Along(BusDirection direction) {
    return direction == BusDirection::Horizontal ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
}

// A passenger boards a horizontal bus from the row above or below it, a vertical one from beside it.
bool EntersAcross(BusDirection direction, glm::ivec2 step) {
    return direction == BusDirection::Horizontal ? step.y != 0 : step.x != 0;
}

} // namespace

std::optional<SolverLot> SolverLot::FromLayout(const LevelData& layout, std::string& error) {
    const Tuning& tuning = GameTuning();
    SolverLot lot;
    lot.width = layout.graphWidth;
    lot.height = layout.graphHeight;
    lot.moveSpeed = tuning.moveSpeed;
    lot.queueMoveSpeed = tuning.queueMoveSpeed;
    lot.deckCallSeconds = DoubleLongBus::kLowerDeckEmptyDelay;
    lot.frameSeconds = engine::Runtime::kHeadlessFrameTime;
    lot.cellSpacing = {tuning.xOffset, tuning.yOffset};
    if (lot.width <= 0 || lot.height <= 0 || lot.width * lot.height >= kNotOnLot) {
        error = "the solver takes lots of 1 to 254 cells, found " + std::to_string(lot.width) + "x" +
                std::to_string(lot.height);
        return std::nullopt;
    }
    lot.blocked.assign(static_cast<size_t>(lot.width) * lot.height, false);
    for (const PeopleAreaSpecs& area : layout.PeopleAreas) {
        if (lot.Inside(area.Position)) {
            lot.blocked[lot.Index(area.Position)] = true; // the cell keeps its tile type, even once empty
            lot.areas.push_back({area.Position, area.Color, kPeopleAreaCrowd});
        }
    }
    for (const ObstacleSpecs& obstacle : layout.Obstacles) {
        const glm::ivec2 cell = CellOf(obstacle.position);
        if (lot.Inside(cell)) {
            lot.blocked[lot.Index(cell)] = true;
        }
    }
    for (const ItemSpecs& item : layout.Items) {
        BusSpec bus;
        switch (item.busType) {
        case BusType::Short:
            bus.cells = 1;
            bus.capacity = tuning.shortBusCapacity;
            break;
        case BusType::Long:
            bus.cells = 2;
            bus.capacity = tuning.longBusCapacity;
            break;
        case BusType::VeryLong:
            bus.cells = 3;
            bus.capacity = tuning.veryLongBusCapacity;
            break;
        case BusType::DoubleLong:
            if (item.BusLockType == BusLockType::Static) {
                error = "the solver does not play static double-deckers";
                return std::nullopt;
            }
            bus.cells = 2;
            bus.capacity = tuning.doubleLongBusCapacity;
            bus.upperColor = item.ColorList.size() > 1 ? item.ColorList[1] : ColorsEnum::Orange;
            break;
        default:
            error = "the solver does not play buses of type " + EnumName(item.busType);
            return std::nullopt;
        }
        bus.direction = item.direction;
        bus.lock = item.BusLockType;
        bus.color = item.BusLockType == BusLockType::Static ? ColorsEnum::Grey
                    : item.ColorList.empty()                ? ColorsEnum::Blue
                                                            : item.ColorList.front();
        bus.start = CellOf(item.position);
        lot.buses.push_back(bus);
    }
    for (const SpawnerSpecs& spawner : layout.Spawners) {
        TunnelSpec tunnel;
        tunnel.cell = CellOf(spawner.position);
        tunnel.front =
            tunnel.cell - (spawner.direction == BusDirection::Vertical ? glm::ivec2(0, 1) : glm::ivec2(1, 0));
        if (spawner.colors.empty() && lot.Inside(tunnel.cell)) {
            lot.blocked[lot.Index(tunnel.cell)] = true; // a tunnel with nothing to release stays in the way
        }
        for (ColorsEnum color : spawner.colors) {
            BusSpec bus;
            bus.capacity = tuning.shortBusCapacity;
            bus.direction = spawner.direction;
            bus.color = color;
            bus.start = tunnel.cell;
            bus.tunnel = static_cast<int>(lot.tunnels.size());
            tunnel.buses.push_back(static_cast<int>(lot.buses.size()));
            lot.buses.push_back(bus);
        }
        lot.tunnels.push_back(tunnel);
    }
    // the main queues share the grid's last cell; passengers are dealt to them in turn, entry by entry
    lot.queues.resize(kMainQueues);
    for (QueueSpec& queue : lot.queues) {
        queue.head = {lot.width - 1, lot.height - 1};
    }
    for (const PassangerClass& entry : layout.passangers) {
        for (int i = 0; i < entry.count; ++i) {
            lot.queues[i % kMainQueues].passengers.push_back(entry.color);
        }
    }
    for (const QueueInfo& info : layout.queues) {
        QueueSpec queue;
        queue.head = CellOf(info.position);
        queue.side = info.direction;
        for (const PassangerClass& entry : info.passengers) {
            queue.passengers.insert(queue.passengers.end(), entry.count, entry.color);
        }
        lot.queues.push_back(queue);
    }
    // an additional queue marks its head cell's side, which every queue entering there then goes by
    for (const QueueInfo& info : layout.queues) {
        for (QueueSpec& queue : lot.queues) {
            if (queue.head == CellOf(info.position)) {
                queue.side = info.direction;
            }
        }
    }
    for (QueueSpec& queue : lot.queues) {
        if (queue.passengers.size() > 0xFFFF) {
            error = "the solver takes queues of at most 65535 passengers";
            return std::nullopt;
        }
        const auto world = [&](glm::ivec2 cell) {
            return glm::vec3(cell.x * lot.cellSpacing.x, 0.0f, cell.y * lot.cellSpacing.y);
        };
        std::vector<float> distance(lot.blocked.size());
        for (int cell = 0; cell < static_cast<int>(distance.size()); ++cell) {
            queue.nearestFirst.push_back(cell);
            distance[cell] = glm::distance(world({cell % lot.width, cell / lot.width}), world(queue.head));
        }
        std::stable_sort(queue.nearestFirst.begin(), queue.nearestFirst.end(),
                         [&](int a, int b) { return distance[a] < distance[b]; });
    }
    return lot;
}

float SolverLot::WholeFrames(float seconds) const {
    // a wait ends on the first frame at or past its time; a thousandth of a frame absorbs rounding
    return std::ceil(seconds / frameSeconds - 1e-3f) * frameSeconds;
}

glm::ivec2 SolverLot::Anchor(const State& state, int bus) const {
    const uint8_t cell = state[bus];
    return cell == kNotOnLot ? glm::ivec2(-1) : glm::ivec2(cell % width, cell / width);
}

void SolverLot::SetAnchor(State& state, int bus, glm::ivec2 anchor) const {
    state[bus] = static_cast<uint8_t>(Index(anchor));
}

SolverLot::Cells SolverLot::CoveredBy(int bus, glm::ivec2 anchor) const {
    const BusSpec& spec = buses[bus];
    const glm::ivec2 along = Along(spec.direction);
    if (spec.cells == 3) {
        return {{anchor - along, anchor, anchor + along}, 3};
    }
    if (spec.cells == 2) {
        return {{anchor, anchor + along}, 2};
    }
    return {{anchor}, 1};
}

std::vector<glm::ivec2> SolverLot::CellsOf(int bus, glm::ivec2 anchor) const {
    const Cells cells = CoveredBy(bus, anchor);
    return {cells.begin(), cells.end()};
}

int SolverLot::QueuePosition(const State& state, int queue) const {
    const size_t at = QueueOffset() + 2 * static_cast<size_t>(queue);
    return state[at] | (state[at + 1] << 8);
}

void SolverLot::SetQueuePosition(State& state, int queue, int position) const {
    const size_t at = QueueOffset() + 2 * static_cast<size_t>(queue);
    state[at] = static_cast<uint8_t>(position & 0xFF);
    state[at + 1] = static_cast<uint8_t>(position >> 8);
}

void SolverLot::Occupancy(const State& state, std::vector<int>& occupancy) const {
    occupancy.resize(blocked.size());
    for (size_t i = 0; i < blocked.size(); ++i) {
        occupancy[i] = blocked[i] ? kBlocked : kEmpty;
    }
    for (int bus = 0; bus < static_cast<int>(buses.size()); ++bus) {
        if (state[bus] == kNotOnLot) {
            continue;
        }
        for (glm::ivec2 cell : CoveredBy(bus, Anchor(state, bus))) {
            if (Inside(cell)) {
                occupancy[Index(cell)] = bus;
            }
        }
    }
}

bool SolverLot::InsideTunnel(const State& state, int bus) const {
    const int tunnel = buses[bus].tunnel;
    if (tunnel < 0) {
        return false;
    }
    const std::vector<int>& line = tunnels[tunnel].buses;
    const int released = state[TunnelOffset() + tunnel];
    return released < static_cast<int>(line.size()) && line[released] == bus;
}

bool SolverLot::MayPickUp(const State& state, int bus) const {
    const BusSpec& spec = buses[bus];
    if (state[bus] == kNotOnLot || spec.lock == BusLockType::Static) {
        return false;
    }
    // a padlock opens when the first passenger sent arrives; between moves every one sent has arrived
    return spec.lock != BusLockType::Lock || Sent(state, bus) > 0;
}

bool SolverLot::Fits(const std::vector<int>& occupancy, int bus, glm::ivec2 anchor) const {
    for (glm::ivec2 cell : CoveredBy(bus, anchor)) {
        if (!Inside(cell)) {
            return false;
        }
        const int standing = occupancy[Index(cell)];
        if (standing != kEmpty && standing != bus) {
            return false;
        }
    }
    return true;
}

ColorsEnum SolverLot::ColorOf(const State& state, int bus) const {
    const BusSpec& spec = buses[bus];
    return DoubleDecker(bus) && Sent(state, bus) >= spec.capacity / 2 ? spec.upperColor : spec.color;
}

int SolverLot::SeatsOpen(const State& state, int bus) const {
    const BusSpec& spec = buses[bus];
    const int seats =
        DoubleDecker(bus) && Sent(state, bus) < spec.capacity / 2 ? spec.capacity / 2 : spec.capacity;
    return seats - Sent(state, bus);
}

SolverLot::State SolverLot::Start() const {
    State state(AreaOffset() + areas.size(), 0);
    for (int bus = 0; bus < static_cast<int>(buses.size()); ++bus) {
        state[bus] = buses[bus].tunnel < 0 ? static_cast<uint8_t>(Index(buses[bus].start)) : kNotOnLot;
    }
    for (const TunnelSpec& tunnel : tunnels) {
        if (!tunnel.buses.empty()) {
            SetAnchor(state, tunnel.buses.front(), tunnel.cell);
        }
    }
    Dispatch(state);
    return state;
}

template <typename Reached> void SolverLot::ForEachDrag(const State& state, Reached reached) const {
    thread_local std::vector<int> occupancy;
    thread_local std::vector<int> cameFrom;
    thread_local std::vector<int> open;
    Occupancy(state, occupancy);
    cameFrom.resize(blocked.size());
    for (int bus = 0; bus < static_cast<int>(buses.size()); ++bus) {
        if (!MayPickUp(state, bus)) {
            continue;
        }
        // a dragged bus slides over free cells only: parked buses, obstacles and the lot's edges are solid
        const int start = Index(Anchor(state, bus));
        std::fill(cameFrom.begin(), cameFrom.end(), -1);
        cameFrom[start] = start;
        open.assign(1, start);
        for (size_t first = 0; first < open.size(); ++first) {
            const int at = open[first];
            if (at != start) {
                reached(bus, at, cameFrom);
            }
            const glm::ivec2 cell{at % width, at / width};
            for (glm::ivec2 step : kSteps) {
                const glm::ivec2 next = cell + step;
                if (Inside(next) && cameFrom[Index(next)] < 0 && Fits(occupancy, bus, next)) {
                    cameFrom[Index(next)] = at;
                    open.push_back(Index(next));
                }
            }
        }
    }
}

std::vector<SolverLot::Move> SolverLot::Moves(const State& state) const {
    std::vector<Move> moves;
    ForEachDrag(state, [&](int bus, int at, const std::vector<int>& cameFrom) {
        Move move{bus, {{at % width, at / width}}};
        for (int back = at; cameFrom[back] != back; back = cameFrom[back]) {
            move.route.push_back({cameFrom[back] % width, cameFrom[back] / width});
        }
        std::reverse(move.route.begin(), move.route.end());
        moves.push_back(std::move(move));
    });
    return moves;
}

void SolverLot::Drops(const State& state, std::vector<Drop>& drops) const {
    drops.clear();
    ForEachDrag(state, [&](int bus, int at, const std::vector<int>&) {
        drops.push_back({static_cast<uint8_t>(bus), static_cast<uint8_t>(at)});
    });
}

SolverLot::State SolverLot::Apply(const State& state, const Move& move, Walks* walks) const {
    State next;
    Apply(state, {static_cast<uint8_t>(move.bus), static_cast<uint8_t>(Index(move.to()))}, next, walks);
    return next;
}

void SolverLot::Apply(const State& state, Drop drop, State& next, Walks* walks) const {
    next = state;
    const glm::ivec2 to{drop.cell % width, drop.cell / width};
    const bool moved = to != Anchor(state, drop.bus);
    const bool leavesTunnel = InsideTunnel(state, drop.bus) && moved;
    SetAnchor(next, drop.bus, to);
    if (leavesTunnel) {
        const int tunnel = buses[drop.bus].tunnel;
        const int released = ++next[TunnelOffset() + tunnel];
        const std::vector<int>& line = tunnels[tunnel].buses;
        if (released < static_cast<int>(line.size())) {
            SetAnchor(next, line[released], tunnels[tunnel].cell);
        }
    }
    // the release names the dropped bus, except a tunnel's push in place; crowds answer it before the queues
    Walks done = moved ? ReleaseCrowds(next, drop.bus) : Walks{};
    const Walks queued = Dispatch(next);
    done.sent += queued.sent;
    done.seconds = std::max(done.seconds, queued.seconds);
    if (walks != nullptr) {
        *walks = done;
    }
}

bool SolverLot::Won(const State& state) const {
    return Waiting(state) == 0;
}

int SolverLot::Waiting(const State& state) const {
    int waiting = 0;
    for (size_t area = 0; area < areas.size(); ++area) {
        waiting += areas[area].passengers - state[AreaOffset() + area];
    }
    for (int queue = 0; queue < static_cast<int>(queues.size()); ++queue) {
        waiting += static_cast<int>(queues[queue].passengers.size()) - QueuePosition(state, queue);
    }
    return waiting;
}

SolverLot::Walks SolverLot::ReleaseCrowds(State& state, int bus) const {
    Walks walks;
    if (state[bus] == kNotOnLot) {
        return walks;
    }
    const Cells cells = CoveredBy(bus, Anchor(state, bus));
    auto holds = [&](glm::ivec2 cell) { return std::find(cells.begin(), cells.end(), cell) != cells.end(); };
    for (size_t a = 0; a < areas.size(); ++a) {
        const AreaSpec& area = areas[a];
        // a vertical bus beside the area, left or right; a horizontal one above or below
        const glm::ivec2 across =
            buses[bus].direction == BusDirection::Vertical ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
        const bool beside = holds(area.cell + across) || holds(area.cell - across);
        uint8_t& gone = state[AreaOffset() + a];
        if (!beside || ColorOf(state, bus) != area.color || gone >= area.passengers) {
            continue;
        }
        const int sent = std::min(area.passengers - gone, SeatsOpen(state, bus));
        if (sent > 0) {
            gone = static_cast<uint8_t>(gone + sent);
            state[buses.size() + bus] = static_cast<uint8_t>(Sent(state, bus) + sent);
            walks.sent += sent;
            walks.seconds = crowdWalkSeconds;
        }
    }
    return walks;
}

SolverLot::Walks SolverLot::Dispatch(State& state) const {
    // A bus cell a head passenger can walk to: its bus and the cells of the walk, head cell and bus cell
    // included.
    struct Reachable {
        int bus;
        int walk;
    };
    thread_local std::vector<int> occupancy;
    thread_local std::vector<int> steps;
    thread_local std::vector<int> open;
    thread_local std::vector<Reachable> reachable;
    thread_local std::vector<std::pair<size_t, size_t>> reachableFrom; // each queue's range of reachable
    Occupancy(state, occupancy);
    const int queueCount = static_cast<int>(queues.size());
    // Buses do not move while passengers are sent, so the bus cells a head cell's passengers can walk to
    // hold for the whole dispatch; the nearest first in straight line, on a tie the one scanned first.
    // Queues entering at the same cell share them.
    reachable.clear();
    reachableFrom.assign(queueCount, {0, 0});
    for (int q = 0; q < queueCount; ++q) {
        const glm::ivec2 head = queues[q].head;
        const auto same = std::find_if(queues.begin(), queues.begin() + q,
                                       [&](const QueueSpec& other) { return other.head == head; });
        if (same != queues.begin() + q) {
            reachableFrom[q] = reachableFrom[same - queues.begin()];
            continue;
        }
        const size_t first = reachable.size();
        if (Inside(head) && occupancy[Index(head)] == kEmpty) {
            steps.assign(blocked.size(), -1); // -1 for a cell a passenger cannot stand on from the head
            steps[Index(head)] = 0;
            open.assign(1, Index(head));
            for (size_t next = 0; next < open.size(); ++next) {
                const glm::ivec2 at{open[next] % width, open[next] / width};
                for (glm::ivec2 step : kSteps) {
                    const glm::ivec2 to = at + step;
                    if (Inside(to) && occupancy[Index(to)] == kEmpty && steps[Index(to)] < 0) {
                        steps[Index(to)] = steps[open[next]] + 1;
                        open.push_back(Index(to));
                    }
                }
            }
            for (int cell : queues[q].nearestFirst) {
                const int bus = occupancy[cell];
                if (bus < 0) {
                    continue;
                }
                const glm::ivec2 at{cell % width, cell / width};
                int walk = -1;
                for (glm::ivec2 step : kSteps) {
                    const glm::ivec2 from = at - step;
                    if (Inside(from) && steps[Index(from)] >= 0 && EntersAcross(buses[bus].direction, step) &&
                        (walk < 0 || steps[Index(from)] + 2 < walk)) {
                        walk = steps[Index(from)] + 2;
                    }
                }
                if (walk > 0) {
                    reachable.push_back({bus, walk});
                }
            }
        }
        reachableFrom[q] = {first, reachable.size()};
    }
    // a double-decker keeps the deck it had when the pass began: it switches once its lower deck is seated
    thread_local std::vector<ColorsEnum> colors;
    thread_local std::vector<int> seatLimit;
    colors.clear();
    seatLimit.clear();
    for (int bus = 0; bus < static_cast<int>(buses.size()); ++bus) {
        colors.push_back(ColorOf(state, bus));
        seatLimit.push_back(Sent(state, bus) + SeatsOpen(state, bus));
    }
    auto suitable = [&](int bus, ColorsEnum color) {
        return bus >= 0 && colors[bus] == color && Sent(state, bus) < seatLimit[bus] &&
               !InsideTunnel(state, bus);
    };
    // The bus a head passenger goes to and the cells of its walk; the bus is -1 when the passenger stays.
    auto target = [&](int q, ColorsEnum color) -> std::pair<int, int> {
        const QueueSpec& queue = queues[q];
        if (!Inside(queue.head)) {
            return {-1, 0};
        }
        const int onHead = occupancy[Index(queue.head)];
        const bool fromTheSide = queue.side == QueueDirection::Left || queue.side == QueueDirection::Right;
        if (suitable(onHead, color) && fromTheSide == (buses[onHead].direction == BusDirection::Vertical)) {
            return {onHead, 1};
        }
        for (size_t i = reachableFrom[q].first; i < reachableFrom[q].second; ++i) {
            if (suitable(reachable[i].bus, color)) {
                return {reachable[i].bus, reachable[i].walk};
            }
        }
        return {-1, 0};
    };
    // Every queue tries its head and goes on every queueMoveSpeed while its heads find a bus; a queue whose
    // head finds none stops. A double-decker takes its upper colour when its lower deck's last passenger sits
    // down, which the heads sent after that moment see; a little later the bus calls as a dropped bus does:
    // the crowd beside it boards, and every stopped queue tries again. The game's waits last whole frames.
    // Its queues also wait a random stagger before their first try after a drop or a call; the lot's model
    // takes none after a drop, and one frame after a call.
    constexpr float kNever = std::numeric_limits<float>::infinity();
    Walks walks;
    thread_local std::vector<float> nextTry;
    thread_local std::vector<float> arrivals;
    thread_local std::vector<float> switchAt;
    thread_local std::vector<float> callAt;
    nextTry.assign(queueCount, 0.0f);
    arrivals.assign(buses.size(), 0.0f);
    switchAt.assign(buses.size(), kNever);
    callAt.assign(buses.size(), kNever);
    for (;;) {
        const float now = std::min(*std::min_element(nextTry.begin(), nextTry.end()),
                                   *std::min_element(callAt.begin(), callAt.end()));
        if (now == kNever) {
            return walks;
        }
        for (int bus = 0; bus < static_cast<int>(buses.size()); ++bus) {
            if (switchAt[bus] <= now && colors[bus] != buses[bus].upperColor) {
                colors[bus] = buses[bus].upperColor;
                seatLimit[bus] = buses[bus].capacity;
            }
        }
        for (int bus = 0; bus < static_cast<int>(buses.size()); ++bus) {
            if (callAt[bus] > now) {
                continue;
            }
            callAt[bus] = kNever;
            const Walks crowd = ReleaseCrowds(state, bus);
            walks.sent += crowd.sent;
            walks.seconds = std::max(walks.seconds, now + crowd.seconds);
            // a called queue first waits its random stagger, a frame at least: the queues still sending
            // at this moment go first
            std::replace(nextTry.begin(), nextTry.end(), kNever, now + frameSeconds);
        }
        for (int q = 0; q < queueCount; ++q) {
            if (nextTry[q] > now) {
                continue;
            }
            nextTry[q] = kNever;
            const int position = QueuePosition(state, q);
            if (position >= static_cast<int>(queues[q].passengers.size())) {
                continue;
            }
            const auto [bus, walk] = target(q, queues[q].passengers[position]);
            if (bus < 0) {
                continue;
            }
            nextTry[q] = now + WholeFrames(queueMoveSpeed);
            ++state[buses.size() + bus]; // the seat is taken at once, so the next head sees a fuller bus
            SetQueuePosition(state, q, position + 1);
            ++walks.sent;
            arrivals[bus] = std::max(arrivals[bus], now + WholeFrames(walk * moveSpeed));
            walks.seconds = std::max(walks.seconds, arrivals[bus]);
            if (DoubleDecker(bus) && Sent(state, bus) == buses[bus].capacity / 2) {
                switchAt[bus] = arrivals[bus];
                callAt[bus] = arrivals[bus] + WholeFrames(deckCallSeconds);
            }
        }
    }
}
