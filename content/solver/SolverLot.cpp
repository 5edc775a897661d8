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
#include <deque>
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
    for (const QueueSpec& queue : lot.queues) {
        if (queue.passengers.size() > 0xFFFF) {
            error = "the solver takes queues of at most 65535 passengers";
            return std::nullopt;
        }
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

std::vector<glm::ivec2> SolverLot::CellsOf(int bus, glm::ivec2 anchor) const {
    const BusSpec& spec = buses[bus];
    const glm::ivec2 along = Along(spec.direction);
    if (spec.cells == 3) {
        return {anchor - along, anchor, anchor + along};
    }
    if (spec.cells == 2) {
        return {anchor, anchor + along};
    }
    return {anchor};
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

std::vector<int> SolverLot::Occupancy(const State& state) const {
    std::vector<int> occupancy(blocked.size(), kEmpty);
    for (size_t i = 0; i < blocked.size(); ++i) {
        if (blocked[i]) {
            occupancy[i] = kBlocked;
        }
    }
    for (int bus = 0; bus < static_cast<int>(buses.size()); ++bus) {
        if (state[bus] == kNotOnLot) {
            continue;
        }
        for (glm::ivec2 cell : CellsOf(bus, Anchor(state, bus))) {
            if (Inside(cell)) {
                occupancy[Index(cell)] = bus;
            }
        }
    }
    return occupancy;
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
    for (glm::ivec2 cell : CellsOf(bus, anchor)) {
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

std::vector<SolverLot::Move> SolverLot::Moves(const State& state) const {
    const std::vector<int> occupancy = Occupancy(state);
    std::vector<Move> moves;
    std::vector<int> cameFrom(blocked.size());
    for (int bus = 0; bus < static_cast<int>(buses.size()); ++bus) {
        if (!MayPickUp(state, bus)) {
            continue;
        }
        // a dragged bus slides over free cells only: parked buses, obstacles and the lot's edges are solid
        const glm::ivec2 start = Anchor(state, bus);
        std::fill(cameFrom.begin(), cameFrom.end(), -1);
        cameFrom[Index(start)] = Index(start);
        std::deque<glm::ivec2> open{start};
        while (!open.empty()) {
            const glm::ivec2 at = open.front();
            open.pop_front();
            if (at != start) {
                Move move{bus, {at}};
                for (int back = Index(at); back != Index(start); back = cameFrom[back]) {
                    move.route.push_back({cameFrom[back] % width, cameFrom[back] / width});
                }
                std::reverse(move.route.begin(), move.route.end());
                moves.push_back(std::move(move));
            }
            for (glm::ivec2 step : kSteps) {
                const glm::ivec2 next = at + step;
                if (Inside(next) && cameFrom[Index(next)] < 0 && Fits(occupancy, bus, next)) {
                    cameFrom[Index(next)] = Index(at);
                    open.push_back(next);
                }
            }
        }
    }
    return moves;
}

SolverLot::State SolverLot::Apply(const State& state, const Move& move, Walks* walks) const {
    State next = state;
    const bool leavesTunnel = InsideTunnel(state, move.bus) && move.to() != move.from();
    SetAnchor(next, move.bus, move.to());
    if (leavesTunnel) {
        const int tunnel = buses[move.bus].tunnel;
        const int released = ++next[TunnelOffset() + tunnel];
        const std::vector<int>& line = tunnels[tunnel].buses;
        if (released < static_cast<int>(line.size())) {
            SetAnchor(next, line[released], tunnels[tunnel].cell);
        }
    }
    // the release names the dropped bus, except a tunnel's push in place; crowds answer it before the queues
    Walks done = move.to() != move.from() ? ReleaseCrowds(next, move.bus) : Walks{};
    const Walks queued = Dispatch(next);
    done.sent += queued.sent;
    done.seconds = std::max(done.seconds, queued.seconds);
    if (walks != nullptr) {
        *walks = done;
    }
    return next;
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
    const std::vector<glm::ivec2> cells = CellsOf(bus, Anchor(state, bus));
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
    const std::vector<int> occupancy = Occupancy(state);
    const int queueCount = static_cast<int>(queues.size());
    // Buses do not move while passengers are sent, so each head cell's walking distances hold for the
    // whole dispatch: -1 for a cell a passenger cannot stand on from there.
    std::vector<std::vector<int>> steps(queueCount);
    for (int q = 0; q < queueCount; ++q) {
        std::vector<int>& distance = steps[q];
        distance.assign(blocked.size(), -1);
        const glm::ivec2 head = queues[q].head;
        if (!Inside(head) || occupancy[Index(head)] != kEmpty) {
            continue;
        }
        distance[Index(head)] = 0;
        std::deque<glm::ivec2> open{head};
        while (!open.empty()) {
            const glm::ivec2 at = open.front();
            open.pop_front();
            for (glm::ivec2 step : kSteps) {
                const glm::ivec2 next = at + step;
                if (Inside(next) && occupancy[Index(next)] == kEmpty && distance[Index(next)] < 0) {
                    distance[Index(next)] = distance[Index(at)] + 1;
                    open.push_back(next);
                }
            }
        }
    }
    // a double-decker keeps the deck it had when the pass began: it switches once its lower deck is seated
    std::vector<ColorsEnum> colors;
    std::vector<int> seatLimit;
    for (int bus = 0; bus < static_cast<int>(buses.size()); ++bus) {
        colors.push_back(ColorOf(state, bus));
        seatLimit.push_back(Sent(state, bus) + SeatsOpen(state, bus));
    }
    auto suitable = [&](int bus, ColorsEnum color) {
        return bus >= 0 && colors[bus] == color && Sent(state, bus) < seatLimit[bus] &&
               !InsideTunnel(state, bus);
    };
    auto world = [&](glm::ivec2 cell) {
        return glm::vec3(cell.x * cellSpacing.x, 0.0f, cell.y * cellSpacing.y);
    };
    // The bus a head passenger goes to and the cells of its walk, head cell and bus cell included; the
    // bus is -1 when the passenger stays.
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
        if (onHead != kEmpty) {
            return {-1, 0};
        }
        // the nearest reachable bus cell in straight line; on a tie the one scanned first, row by row
        std::pair<int, int> best{-1, 0};
        float bestDistance = 0.0f;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int bus = occupancy[Index({x, y})];
                if (!suitable(bus, color)) {
                    continue;
                }
                int walk = -1;
                for (glm::ivec2 step : kSteps) {
                    const glm::ivec2 from = glm::ivec2(x, y) - step;
                    if (Inside(from) && steps[q][Index(from)] >= 0 &&
                        EntersAcross(buses[bus].direction, step) &&
                        (walk < 0 || steps[q][Index(from)] + 2 < walk)) {
                        walk = steps[q][Index(from)] + 2;
                    }
                }
                const float distance = glm::distance(world({x, y}), world(queue.head));
                if (walk > 0 && (best.first < 0 || distance < bestDistance)) {
                    best = {bus, walk};
                    bestDistance = distance;
                }
            }
        }
        return best;
    };
    // Every queue tries its head and goes on every queueMoveSpeed while its heads find a bus; a queue whose
    // head finds none stops. A double-decker takes its upper colour when its lower deck's last passenger sits
    // down, which the heads sent after that moment see; a little later the bus calls as a dropped bus does:
    // the crowd beside it boards, and every stopped queue tries again. The game's waits last whole frames.
    // Its queues also wait a random stagger before their first try after a drop or a call; the lot's model
    // takes none after a drop, and one frame after a call.
    constexpr float kNever = std::numeric_limits<float>::infinity();
    Walks walks;
    std::vector<float> nextTry(queueCount, 0.0f);
    std::vector<float> arrivals(buses.size(), 0.0f);
    std::vector<float> switchAt(buses.size(), kNever);
    std::vector<float> callAt(buses.size(), kNever);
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
