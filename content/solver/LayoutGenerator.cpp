/*
 * Draws random parking lots from a seed until one passes the validator and needs enough moves to
 * solve, then returns it with its solution. For each attempt Generate makes a fresh Draft, which
 * places obstacles, a tunnel, a crowd's cell and buses on a grid of taken cells, and afterwards
 * turns the seats of the buses into queues of passengers. The attempts share one random generator,
 * so adding, removing or reordering a draw changes what a given seed produces. ParsePieces turns a
 * comma-separated list into the set of pieces a draft may use.
 */
#include "content/solver/LayoutGenerator.h"

#include "content/LevelFraming.h"
#include "content/PeopleAreaPrefab.h"
#include "content/Tuning.h"
#include "content/solver/SolverLot.h"
#include "game/flow/LevelValidator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Piece = LayoutGenerator::Piece;

// Both ParsePieces and PieceNames read this table, so its order is the order in which the error
// message lists the names. The array's size has to grow with a new entry.
constexpr std::array<std::pair<const char*, Piece>, 11> kPieceNames{{{"short", Piece::Short},
                                                                     {"long", Piece::Long},
                                                                     {"verylong", Piece::VeryLong},
                                                                     {"doubledecker", Piece::DoubleDecker},
                                                                     {"crowd", Piece::Crowd},
                                                                     {"static", Piece::Static},
                                                                     {"locked", Piece::Locked},
                                                                     {"muddy", Piece::Muddy},
                                                                     {"obstacles", Piece::Obstacles},
                                                                     {"tunnels", Piece::Tunnels},
                                                                     {"queue", Piece::SideQueue}}};
// A lot draws from the first colorCount entries, so the order matters: the first two belong to
// every lot's palette.
constexpr std::array<ColorsEnum, 8> kColors{ColorsEnum::Blue,  ColorsEnum::Yellow,   ColorsEnum::Red,
                                            ColorsEnum::Green, ColorsEnum::Purple,   ColorsEnum::Orange,
                                            ColorsEnum::Pink,  ColorsEnum::Turquoise};
constexpr int kChunk = 12;            // passengers of one entry: a short bus's load
constexpr size_t kQuickStates = 2000; // bound of the quick search that settles most lots

// One random lot; the caller keeps it if the solver likes it.
class Draft {
public:
    // Keeps references to the options and the generator, so a draft must not outlive them. The
    // grid starts with one free flag per cell.
    Draft(const LayoutGenerator::Options& options, std::mt19937& random)
        : options(options), random(random),
          taken(static_cast<size_t>(options.width) * options.height, false) {}

    LevelData Make() {
        LevelData layout;
        layout.name = "Generated";
        layout.graphWidth = options.width;
        layout.graphHeight = options.height;
        // At least two colours are needed, because a double-decker picks its second colour by a
        // step of 1 to colorCount - 1.
        const int colorCount = Uniform(2, std::min<int>(4, static_cast<int>(kColors.size())));
        if (Has(Piece::Obstacles)) {
            // The count is drawn once and each round tries one cell. A cell that is taken or is
            // the head is skipped and not drawn again, so a lot can end up with fewer obstacles,
            // or none.
            for (int i = Uniform(1, 2); i > 0; --i) {
                const glm::ivec2 cell = RandomCell();
                if (Free({cell}) && cell != Head()) {
                    Take({cell});
                    layout.Obstacles.push_back({glm::vec2(cell), Uniform(0, 1) == 1, Uniform(0, 3)});
                }
            }
        }
        std::vector<std::pair<ColorsEnum, int>> loads; // seats of each colour to fill, bus by bus
        // x starts at 1 so that the cell on the left exists, which needs a lot at least 2 wide.
        if (Has(Piece::Tunnels)) {
            // a horizontal tunnel opens to the cell on its left, which is free when it is placed
            const glm::ivec2 cell{Uniform(1, options.width - 1), Uniform(0, options.height - 1)};
            if (Free({cell, cell - glm::ivec2(1, 0)}) && cell != Head()) {
                // Only the tunnel's own cell is taken, so a crowd or a bus placed later may still
                // stand in front of its mouth.
                Take({cell});
                SpawnerSpecs tunnel;
                tunnel.position = glm::vec2(cell);
                tunnel.direction = BusDirection::Horizontal;
                // Each colour added is one bus waiting in the tunnel, and its seats join the loads
                // just as those of the buses on the lot do.
                for (int i = Uniform(1, 2); i > 0; --i) {
                    tunnel.colors.push_back(kColors[Uniform(0, colorCount - 1)]);
                    loads.emplace_back(tunnel.colors.back(), GameTuning().shortBusCapacity);
                }
                layout.Spawners.push_back(tunnel);
            }
        }
        // The cell is reserved before the buses fill the lot, but the crowd's colour can be chosen
        // only once the loads are known.
        std::optional<glm::ivec2> crowd;
        if (Has(Piece::Crowd)) {
            const glm::ivec2 cell = RandomCell();
            if (Free({cell}) && cell != Head()) {
                Take({cell});
                crowd = cell;
            }
        }
        std::vector<BusType> kinds;
        for (auto [piece, kind] :
             {std::pair{Piece::Short, BusType::Short}, std::pair{Piece::Long, BusType::Long},
              std::pair{Piece::VeryLong, BusType::VeryLong},
              std::pair{Piece::DoubleDecker, BusType::DoubleLong}}) {
            if (Has(piece)) {
                kinds.push_back(kind);
            }
        }
        if (kinds.empty()) {
            kinds.push_back(BusType::Short);
        }
        // a crowded lot: about two cells in three taken, unless told; a fuller lot leaves fewer moves open
        const int fill = options.fillPercent > 0 ? options.fillPercent : Uniform(55, 75);
        // Rounded down, and compared with every taken cell, including those of obstacles, tunnel
        // and crowd. A 6 by 6 lot at 55 percent wants 36 * 55 / 100 = 19 cells.
        const int wanted = static_cast<int>(taken.size()) * fill / 100;
        // The limit on tries ends the loop when the buses drawn no longer fit, leaving the lot
        // below `wanted`. The last bus may also overshoot it, as a bus can cover up to three
        // cells.
        for (int tries = 0; Count() < wanted && tries < 200; ++tries) {
            ItemSpecs bus;
            bus.busType = kinds[Uniform(0, static_cast<int>(kinds.size()) - 1)];
            bus.direction = Uniform(0, 1) == 0 ? BusDirection::Horizontal : BusDirection::Vertical;
            const glm::ivec2 anchor = RandomCell();
            const std::vector<glm::ivec2> cells = CellsOf(bus.busType, bus.direction, anchor);
            if (!Free(cells)) {
                continue;
            }
            Take(cells);
            bus.position = glm::vec2(anchor);
            const int shade = Uniform(0, colorCount - 1);
            bus.ColorList = {kColors[shade]};
            bus.BusLockType = RandomLock();
            if (bus.busType == BusType::DoubleLong) {
                // two decks of two colours, never grey: a static double-decker is not drawn
                bus.ColorList.push_back(kColors[(shade + Uniform(1, colorCount - 1)) % colorCount]);
                bus.BusLockType =
                    bus.BusLockType == BusLockType::Static ? BusLockType::None : bus.BusLockType;
                for (ColorsEnum deck : bus.ColorList) {
                    // Each deck calls for half of the bus's seats in its own colour.
                    loads.emplace_back(deck, Capacity(bus.busType) / 2);
                }
            } else if (bus.BusLockType != BusLockType::Static) {
                loads.emplace_back(bus.ColorList.front(), Capacity(bus.busType));
            }
            layout.Items.push_back(bus);
        }
        // every seat has its passenger; the loads come in a random order, a short bus's worth at a time
        std::vector<PassangerClass> entries;
        // The binding is a copy, so `seats` can be counted down without changing `loads`. A load
        // of 30 becomes entries of 12, 12 and 6.
        for (auto [color, seats] : loads) {
            for (; seats > 0; seats -= kChunk) {
                entries.push_back({color, std::min(seats, kChunk)});
            }
        }
        std::shuffle(entries.begin(), entries.end(), random);
        // Without any entries there is no colour to give the crowd, so no people area is added,
        // though its cell stays taken.
        if (crowd && !entries.empty()) {
            // the crowd takes seats of one colour that the queues then leave free
            PassangerClass& seats =
                entries[static_cast<size_t>(Uniform(0, static_cast<int>(entries.size()) - 1))];
            layout.PeopleAreas.push_back({*crowd, seats.color});
            seats.count -= kPeopleAreaCrowd;
            if (seats.count <= 0) {
                // Entries start above zero, so the one found is the one the crowd has just used
                // up. `seats` refers into the vector and must not be used after the erase.
                entries.erase(
                    std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.count <= 0; }));
            }
        }
        // Two entries are the least that can be split and still leave one in the main queue.
        if (Has(Piece::SideQueue) && entries.size() > 1) {
            QueueInfo side;
            side.position = {0.0f, static_cast<float>(Uniform(0, options.height - 1))};
            side.direction = QueueDirection::Left;
            // a third of the loads, one at least, go to the side queue
            const size_t split = entries.size() - std::max<size_t>(1, entries.size() / 3);
            side.passengers.assign(entries.begin() + static_cast<long>(split), entries.end());
            side.queueColor = side.passengers.front().color;
            entries.resize(split);
            layout.queues.push_back(side);
        }
        layout.passangers = Merged(entries);
        Frame(layout);
        return layout;
    }

private:
    bool Has(Piece piece) const { return options.pieces.count(piece) > 0; }
    // Both ends are included, and `low` must not exceed `high`. The standard leaves this
    // distribution's algorithm to the library, so the same seed can give other lots with another
    // standard library.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // The cell in the last column of the last row. Obstacles, the tunnel and the crowd are kept
    // off it; buses may cover it.
    glm::ivec2 Head() const { return {options.width - 1, options.height - 1}; }
    glm::ivec2 RandomCell() { return {Uniform(0, options.width - 1), Uniform(0, options.height - 1)}; }
    // Row by row: in a lot 6 wide, cell (2, 3) has index 3 * 6 + 2 = 20. The cell must be inside
    // the lot.
    size_t Index(glm::ivec2 cell) const { return static_cast<size_t>(cell.y) * options.width + cell.x; }
    int Count() const { return static_cast<int>(std::count(taken.begin(), taken.end(), true)); }

    // The bounds are tested before the flag is read, so Index never sees a cell outside. CellsOf
    // relies on this, as it can return cells beyond the edge.
    bool Free(const std::vector<glm::ivec2>& cells) const {
        for (glm::ivec2 cell : cells) {
            if (cell.x < 0 || cell.y < 0 || cell.x >= options.width || cell.y >= options.height ||
                taken[Index(cell)]) {
                return false;
            }
        }
        return true;
    }
    // Does no check of its own; callers ask Free about the same cells first.
    void Take(const std::vector<glm::ivec2>& cells) {
        for (glm::ivec2 cell : cells) {
            taken[Index(cell)] = true;
        }
    }

    // The anchor, which also becomes the bus's position, is the middle cell of three but the first
    // of two. At (3, 2) and horizontal, a VeryLong covers x = 2 to 4 and a Long covers x = 3 and
    // 4.
    static std::vector<glm::ivec2> CellsOf(BusType kind, BusDirection direction, glm::ivec2 anchor) {
        const glm::ivec2 along = direction == BusDirection::Horizontal ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
        if (kind == BusType::VeryLong) {
            return {anchor - along, anchor, anchor + along};
        }
        if (kind == BusType::Long || kind == BusType::DoubleLong) {
            return {anchor, anchor + along};
        }
        return {anchor};
    }
    static int Capacity(BusType kind) {
        const Tuning& tuning = GameTuning();
        return kind == BusType::VeryLong     ? tuning.veryLongBusCapacity
               : kind == BusType::DoubleLong ? tuning.doubleLongBusCapacity
               : kind == BusType::Long       ? tuning.longBusCapacity
                                             : tuning.shortBusCapacity;
    }
    BusLockType RandomLock() {
        std::vector<BusLockType> locks;
        for (auto [piece, lock] :
             {std::pair{Piece::Static, BusLockType::Static}, std::pair{Piece::Locked, BusLockType::Lock},
              std::pair{Piece::Muddy, BusLockType::Mud}}) {
            if (Has(piece)) {
                locks.push_back(lock);
            }
        }
        // about one bus in six of each locking piece; one in three when a wrong move should lose, as a
        // padlock that never gets its first passenger is what walls the rest in for good
        const int roll = Uniform(0, options.losingMove ? 2 : 5);
        // The roll picks a lock directly, and a roll past the list means none. With two locks and
        // rolls 0 to 5, each has one chance in six and four in six stay unlocked. With all three
        // locks and rolls 0 to 2, every roll gives a lock.
        return roll < static_cast<int>(locks.size()) ? locks[roll] : BusLockType::None;
    }
    // Joins only neighbours of the same colour, so the order of arrival stays as shuffled: blue
    // 12, blue 12, red 6, blue 12 becomes blue 24, red 6, blue 12.
    static std::vector<PassangerClass> Merged(const std::vector<PassangerClass>& entries) {
        std::vector<PassangerClass> merged;
        for (const PassangerClass& entry : entries) {
            if (!merged.empty() && merged.back().color == entry.color) {
                merged.back().count += entry.count;
            } else {
                merged.push_back(entry);
            }
        }
        return merged;
    }
    // The shipped levels' view of a lot of this size, 55 degrees down, orthographic; fitted once kept.
    static void Frame(LevelData& layout) {
        const float w = static_cast<float>(layout.graphWidth);
        const float h = static_cast<float>(layout.graphHeight);
        // Only x, z and the view size follow the lot's size; the height and the angle are fixed. A
        // 6 by 6 lot gets the position (15, 60, -22) and the size 5.35 * 6 + 8.8 = 40.9.
        layout.cameraPos = {3.0f * (w - 1.0f), 60.0f, 3.0f * h - 40.0f};
        layout.cameraAngle = {55.0f, 0.0f, 0.0f};
        layout.cameraSize = 5.35f * w + 8.8f;
    }

    const LayoutGenerator::Options& options;
    std::mt19937& random;
    std::vector<bool> taken;
};

} // namespace

// Names must match exactly, without spaces, so "short, long" fails on " long". After a failure
// `pieces` may hold the names read before the bad one, so callers should go by the return value.
// `error` is written only on failure.
bool LayoutGenerator::ParsePieces(const std::string& list, std::set<Piece>& pieces, std::string& error) {
    pieces.clear();
    std::stringstream names(list);
    for (std::string name; std::getline(names, name, ',');) {
        auto known = std::find_if(kPieceNames.begin(), kPieceNames.end(),
                                  [&](const auto& entry) { return name == entry.first; });
        if (known == kPieceNames.end()) {
            error = "unknown piece \"" + name + "\"; expected some of " + PieceNames();
            return false;
        }
        pieces.insert(known->second);
    }
    // Each count is 0 or 1, so the sum is zero when no bus kind was named. An empty list also ends
    // here.
    if (pieces.count(Piece::Short) + pieces.count(Piece::Long) + pieces.count(Piece::VeryLong) +
            pieces.count(Piece::DoubleDecker) ==
        0) {
        error = "no bus kind among the pieces; expected at least one of short, long, verylong, doubledecker";
        return false;
    }
    return true;
}

// Joins the names in the form ParsePieces accepts, with a comma before each but the first.
std::string LayoutGenerator::PieceNames() {
    std::string names;
    for (const auto& [name, piece] : kPieceNames) {
        names += (names.empty() ? "" : ",") + std::string(name);
    }
    return names;
}

// Runs the tests on a lot from cheap to costly: validator, quick search, full search, then the
// search for a losing move. A lot that fails one gives way to the next draw. On failure `problem`
// says why.
LayoutGenerator::Result LayoutGenerator::Generate(const Options& options) {
    Result result;
    std::mt19937 random(options.seed);
    LevelSolver::Limits limits;
    limits.maxStates = options.maxStates;
    // The result's own field is the loop counter, so on success it holds the number of the attempt
    // that was kept, counted from 1.
    for (result.attempts = 1; result.attempts <= options.attempts; ++result.attempts) {
        LevelData layout = Draft(options, random).Make();
        if (!LevelValidator::Check(layout).empty()) {
            continue;
        }
        std::string error;
        std::optional<SolverLot> lot = SolverLot::FromLayout(layout, error);
        // A layout that cannot be turned into a solver's lot ends the whole run with that error;
        // no further lot is drawn.
        if (!lot) {
            result.problem = error;
            return result;
        }
        // the quick search settles most lots: one it wins in fewer moves is too easy, one it cannot win in
        // its bound is not worth the breadth-first proof
        LevelSolver::Limits quick = limits;
        quick.search = LevelSolver::Search::FewestWaitingFirst;
        // The quick bound never exceeds the caller's: a maxStates of 500 stays 500, while 50000
        // becomes 2000.
        quick.maxStates = std::min<size_t>(limits.maxStates, kQuickStates);
        const LevelSolver::Result found = LevelSolver::Solve(*lot, quick);
        if (found.outcome != LevelSolver::Outcome::Solved ||
            static_cast<int>(found.solution.size()) < options.minMoves) {
            continue;
        }
        // A long quick solution does not rule out a shorter one, so the lot is solved again under
        // the caller's limits, and the number of moves is judged on that solution.
        LevelSolver::Result solved = LevelSolver::Solve(*lot, limits);
        if (solved.outcome == LevelSolver::Outcome::Solved &&
            static_cast<int>(solved.solution.size()) >= options.minMoves &&
            (!options.losingMove || LevelSolver::FindLosingMove(*lot, solved.solution, limits))) {
            LevelFraming::Fit(layout);
            result.layout = std::move(layout);
            result.solution = std::move(solved);
            return result;
        }
    }
    // The loop leaves the counter one past the limit, so it is set back to the number of attempts
    // made.
    result.attempts = options.attempts;
    result.problem = "no lot drawn in " + std::to_string(options.attempts) + " attempts needed " +
                     std::to_string(options.minMoves) + " moves or more and was solved";
    return result;
}
