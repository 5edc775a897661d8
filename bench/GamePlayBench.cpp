// The game on its real scene, headless: frames of a busy lot and whole levels played to their end.
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "game/buses/Bus.h"
#include "game/buses/PassangerLine.h"
#include "game/flow/LevelLoader.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/Spline.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>

namespace {

// Three full main queues over a lot of short red buses in columns 0, 2 and 4 with free lanes between
// them, so every bus can be reached: the queues keep dispatching and advancing, and several passengers
// are always walking.
LevelData BusyLot() {
    std::string items;
    for (int x = 0; x < 5; x += 2) {
        for (int y = 0; y < 7; ++y) {
            items +=
                std::string(items.empty() ? "" : ",") + R"({"position": [)" + std::to_string(x) + ", " +
                std::to_string(y) +
                R"(], "direction": "Vertical", "busType": "Short", "BusLockType": "None", "ColorList": ["Red"]})";
        }
    }
    const std::string json = R"({"graphWidth": 6, "graphHeight": 8, "Items": [)" + items +
                             R"(], "passangers": [{"color": "Red", "count": 252}],
        "cameraPos": [13.75, 60, -22], "cameraAngle": [55, 0, 0], "cameraSize": 32})";
    return *LevelLoader::Parse(json, "busy lot");
}

// Passengers on their way: seats reserved on the lot's buses but not yet taken.
int Walking() {
    std::set<const Bus*> buses;
    for (int x = 0; x < GridManager::gridWidth; ++x) {
        for (int y = 0; y < GridManager::gridHeight; ++y) {
            if (const Bus* bus = GridManager::GetNode(x, y)->currentBus) {
                buses.insert(bus);
            }
        }
    }
    int walking = 0;
    for (const Bus* bus : buses) {
        int seated = 0;
        for (const PassangerLine* line : bus->fakePassangersLineList) {
            seated += line->passangerCount;
        }
        walking += bus->numberOfPassanger - seated;
    }
    return walking;
}

void BM_FrameWithFullQueuesDispatching(benchmark::State& state) {
    const LevelData lot = BusyLot();
    auto session = std::make_unique<PlaySession>();
    session->Build(lot);
    session->Wait(1.0f);
    int shown = 0;
    int64_t walkers = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const QueueManager& queues = *session->scene().queueManager;
        if (queues.splinesList[0]->passangerQueue.size() < Spline::maxNumberOfQueue) {
            state.PauseTiming(); // the queues have thinned: a fresh lot, unmeasured
            session->Build(lot);
            session->Wait(1.0f);
            state.ResumeTiming();
        }
        session->Frames(1);
        state.PauseTiming();
        ++frames;
        walkers += Walking();
        shown = static_cast<int>(queues.splinesList[0]->passangerQueue.size());
        state.ResumeTiming();
    }
    state.counters["shown per queue"] = shown;
    state.counters["walking"] = static_cast<double>(walkers) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithFullQueuesDispatching)->Unit(benchmark::kMicrosecond);

// The first starter level from its build to its win, with the one drag it needs; reports game seconds
// simulated per wall second.
void BM_StarterLevelPlayedToItsWin(benchmark::State& state) {
    std::string error;
    const LevelData level = *PlaySession::FindLayout("Level1", error);
    std::vector<std::string> errors;
    const PlayScript win =
        *PlayScript::Parse("wait 1\npress 3 5\nmove 3 2\nframes 15\nrelease\n", "win", errors);
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        PlaySession session;
        const auto start = std::chrono::steady_clock::now();
        session.Build(level);
        win.Run(session);
        while (session.events().Count("OnLevelCompleted") == 0 && session.Time() < 60.0f) {
            session.Frames(1);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += session.Time();
    }
    state.counters["game s per wall s"] = gameSeconds / wallSeconds;
    state.counters["game s to win"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StarterLevelPlayedToItsWin)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The largest starter layout built again and again on one game scene, as a level load builds it: the old
// level goes back to the pool, the grid, buses, station, sidewalks and queues are made anew.
void BM_BuildTheLargestStarterLevel(benchmark::State& state) {
    std::string error;
    const LevelData level = *PlaySession::FindLayout("Level5", error);
    PlaySession session;
    session.Build(level);
    for (auto _ : state) {
        session.Build(level);
    }
}
BENCHMARK(BM_BuildTheLargestStarterLevel)->Unit(benchmark::kMillisecond);

} // namespace
