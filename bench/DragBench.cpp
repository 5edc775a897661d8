// Dragging buses headless on the real scene: frames of a long bus sliding along parked ones, and the
// nearest-place searches a release falls back on, on a large lot.
#include "bench/support/Allocations.h"
#include "content/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "game/buses/Bus.h"
#include "game/flow/LevelLoader.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A width x height lot with short buses in every cell of the columns from `firstParked` on, and the
// given extra items; no passengers.
LevelData ParkedLot(int width, int height, int firstParked, const std::string& items) {
    std::string all = items;
    for (int x = firstParked; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            all += R"(, {"position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                   R"(], "direction": "Vertical", "busType": "Short"})";
        }
    }
    const std::string json =
        R"({"graphWidth": )" + std::to_string(width) + R"(, "graphHeight": )" + std::to_string(height) +
        R"(, "Items": [)" + all +
        R"(], "cameraPos": [13.75, 60, -22], "cameraAngle": [55, 0, 0], "cameraSize": 32})";
    return *LevelLoader::Parse(json, "parked lot");
}

// A vertical very long bus held against a wall of parked buses while the finger sweeps up and down beyond
// them, so the bus slides along the wall; each iteration is one sweep.
void BM_LongBusSlidingAlongParkedBuses(benchmark::State& state) {
    PlaySession session;
    session.Build(
        ParkedLot(6, 8, 3, R"({"position": [1, 1], "direction": "Vertical", "busType": "VeryLong"})"));
    session.Press(session.CellPixel(1, 1));
    int64_t frames = 0;
    bool up = true;
    bench::FrameAllocations allocations;
    for (auto _ : state) {
        const float before = session.Time();
        allocations.Begin();
        session.MoveTo(session.CellPixel(5, up ? 7 : 0));
        allocations.End();
        frames += static_cast<int64_t>((session.Time() - before) * 60.0f + 0.5f);
        up = !up;
    }
    session.Release();
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    allocations.Report(state); // per sweep of several frames
}
BENCHMARK(BM_LongBusSlidingAlongParkedBuses)->Unit(benchmark::kMillisecond);

// The place a released bus takes when its touched tiles do not decide it, on a 20 x 20 lot whose right
// half is parked full: a scan of every cell.
void BM_NearestPlaceOnALargeLot(benchmark::State& state) {
    PlaySession session;
    session.Build(
        ParkedLot(20, 20, 10,
                  R"({"position": [1, 0], "busType": "Short"}, {"position": [3, 0], "busType": "Long"},
                               {"position": [6, 0], "busType": "VeryLong"})"));
    Bus* shortBus = GridManager::GetNode(1, 0)->currentBus;
    Bus* longBus = GridManager::GetNode(3, 0)->currentBus;
    Bus* veryLongBus = GridManager::GetNode(6, 0)->currentBus;
    // released far up the lot, beside the parked half
    for (Bus* bus : {shortBus, longBus, veryLongBus}) {
        bus->transform().SetPosition({40.0f, 0.0f, 110.0f});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(GridManager::GetClosestNodeForShortBus(shortBus->transform()));
        benchmark::DoNotOptimize(
            GridManager::GetClosestNodeForLongBus(longBus->transform(), longBus->direction, longBus));
        benchmark::DoNotOptimize(GridManager::GetClosestNodeForVeryLongBus(
            veryLongBus->transform(), veryLongBus->direction, veryLongBus));
    }
}
BENCHMARK(BM_NearestPlaceOnALargeLot)->Unit(benchmark::kMicrosecond);

} // namespace
