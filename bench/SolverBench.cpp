#include "content/solver/LevelSolver.h"
#include "content/solver/SolverLot.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelLoader.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

// A 5 x 6 lot packed with twelve buses, five of them padlocked, and three colours in the main queues: its
// breadth-first search meets well over a million states, so a bound on the states stored times the
// search's own work per state, as on the largest lots.
constexpr const char* kPackedLot = R"({
  "graphWidth": 5, "graphHeight": 6,
  "Items": [
    {"position": [4, 1], "direction": "Vertical", "busType": "Short", "BusLockType": "None", "ColorList": ["Red"]},
    {"position": [0, 3], "direction": "Vertical", "busType": "Long", "BusLockType": "Lock", "ColorList": ["Red"]},
    {"position": [2, 2], "direction": "Horizontal", "busType": "Short", "BusLockType": "None", "ColorList": ["Yellow"]},
    {"position": [2, 3], "direction": "Horizontal", "busType": "Long", "BusLockType": "Lock", "ColorList": ["Blue"]},
    {"position": [3, 2], "direction": "Horizontal", "busType": "Short", "BusLockType": "None", "ColorList": ["Red"]},
    {"position": [3, 1], "direction": "Horizontal", "busType": "Short", "BusLockType": "Lock", "ColorList": ["Yellow"]},
    {"position": [1, 3], "direction": "Vertical", "busType": "VeryLong", "BusLockType": "Lock", "ColorList": ["Red"]},
    {"position": [0, 2], "direction": "Horizontal", "busType": "Short", "BusLockType": "None", "ColorList": ["Blue"]},
    {"position": [4, 2], "direction": "Vertical", "busType": "Long", "BusLockType": "None", "ColorList": ["Yellow"]},
    {"position": [3, 0], "direction": "Horizontal", "busType": "Short", "BusLockType": "None", "ColorList": ["Blue"]},
    {"position": [0, 0], "direction": "Vertical", "busType": "Long", "BusLockType": "None", "ColorList": ["Red"]},
    {"position": [1, 0], "direction": "Vertical", "busType": "Long", "BusLockType": "Lock", "ColorList": ["Yellow"]}
  ],
  "passangers": [
    {"color": "Red", "count": 12}, {"color": "Yellow", "count": 24}, {"color": "Red", "count": 36},
    {"color": "Yellow", "count": 12}, {"color": "Red", "count": 24}, {"color": "Blue", "count": 36},
    {"color": "Yellow", "count": 12}, {"color": "Red", "count": 24}, {"color": "Yellow", "count": 24},
    {"color": "Blue", "count": 12}
  ]
})";

SolverLot PackedLot() {
    std::string error;
    const std::optional<LevelData> layout = LevelLoader::Parse(kPackedLot, "packed lot", &error);
    std::optional<SolverLot> lot = layout ? SolverLot::FromLayout(*layout, error) : std::nullopt;
    return lot.value_or(SolverLot{});
}

// The breadth-first search over the packed lot up to the bound of stored states given as the argument.
void BM_SolverBreadthFirst(benchmark::State& state) {
    const SolverLot lot = PackedLot();
    LevelSolver::Limits limits;
    limits.maxStates = static_cast<size_t>(state.range(0));
    LevelSolver::Result result;
    for (auto _ : state) {
        result = LevelSolver::Solve(lot, limits);
        benchmark::DoNotOptimize(result.statesStored);
    }
    state.counters["stored"] = static_cast<double>(result.statesStored);
    state.counters["explored"] = static_cast<double>(result.statesExplored);
    state.counters["MiB"] = static_cast<double>(result.bytesUsed) / (1 << 20);
    state.counters["stored/s"] = benchmark::Counter(
        static_cast<double>(result.statesStored) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverBreadthFirst)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Judging every move a player can make from each state along a shipped level's shortest solution, as
// `solve --losing-moves` does: a search of its own after each move.
void BM_SolverLosingMovesAlong(benchmark::State& state) {
    std::string error;
    const std::optional<LevelData> layout =
        LevelLoader::LoadFile(LevelLoader::DefaultFolder() / "Level37.json", &error);
    std::optional<SolverLot> lot = layout ? SolverLot::FromLayout(*layout, error) : std::nullopt;
    if (!lot) {
        state.SkipWithError(error.c_str());
        return;
    }
    const LevelSolver::Result shortest = LevelSolver::Solve(*lot);
    LevelSolver::FirstMoves count;
    for (auto _ : state) {
        count = LevelSolver::LosingMovesAlong(*lot, shortest.solution, {});
        benchmark::DoNotOptimize(count.losing);
    }
    state.counters["moves"] = count.moves;
    state.counters["losing"] = count.losing;
}
BENCHMARK(BM_SolverLosingMovesAlong)->Unit(benchmark::kMillisecond);

} // namespace
