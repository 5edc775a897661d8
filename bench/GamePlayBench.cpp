// The game on its real scene, headless: frames of a busy lot and whole levels played to their end.
#include "bench/support/Allocations.h"
#include "bench/support/PointerTape.h"
#include "content/AutoplayBot.h"
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "game/buses/Bus.h"
#include "game/buses/PassangerLine.h"
#include "game/flow/LevelLoader.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/Spline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Full main queues over a width x height lot of short red buses in every other column with free lanes
// between them, so every bus can be reached: the queues keep dispatching and advancing, and several
// passengers are always walking.
LevelData BusyLot(int width = 6, int height = 8, int passengers = 252) {
    std::string items;
    for (int x = 0; x < width - 1; x += 2) {
        for (int y = 0; y < height - 1; ++y) {
            items +=
                std::string(items.empty() ? "" : ",") + R"({"position": [)" + std::to_string(x) + ", " +
                std::to_string(y) +
                R"(], "direction": "Vertical", "busType": "Short", "BusLockType": "None", "ColorList": ["Red"]})";
        }
    }
    const std::string json = R"({"graphWidth": )" + std::to_string(width) + R"(, "graphHeight": )" +
                             std::to_string(height) + R"(, "Items": [)" + items +
                             R"(], "passangers": [{"color": "Red", "count": )" + std::to_string(passengers) +
                             R"(}],
        "cameraPos": [13.75, 60, -22], "cameraAngle": [55, 0, 0], "cameraSize": 32})";
    return *LevelLoader::Parse(json, "busy lot");
}

// Passengers on their way: seats reserved on the lot's buses but not yet taken.
int Walking() {
    std::set<const Bus*> buses;
    for (int x = 0; x < GridManager::gridWidth(); ++x) {
        for (int y = 0; y < GridManager::gridHeight(); ++y) {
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

// Builds the lot and plays it until its first queue has thinned below `low`, then builds it anew: as the
// bot-replay benchmarks do, one play first grows the object pool and the buffers to what a play of the
// lot needs, so the measured frames count what a frame itself allocates.
void BuildWarmedUp(PlaySession& session, const LevelData& lot, size_t low) {
    session.Build(lot);
    session.Wait(1.0f);
    const std::vector<Passanger*>& queue = session.scene().queueManager->splinesList[0]->passangerQueue;
    for (int frame = 0; frame < 60 * 120 && queue.size() >= low; ++frame) {
        session.Frames(1);
    }
    session.Build(lot);
    session.Wait(1.0f);
}

void BM_FrameWithFullQueuesDispatching(benchmark::State& state) {
    const LevelData lot = BusyLot();
    auto session = std::make_unique<PlaySession>();
    BuildWarmedUp(*session, lot, Spline::maxNumberOfQueue);
    int shown = 0;
    int64_t walkers = 0;
    int64_t frames = 0;
    bench::FrameAllocations allocations;
    for (auto _ : state) {
        const QueueManager& queues = *session->scene().queueManager;
        if (queues.splinesList[0]->passangerQueue.size() < Spline::maxNumberOfQueue) {
            state.PauseTiming(); // the queues have thinned: a fresh lot, unmeasured
            session->Build(lot);
            session->Wait(1.0f);
            state.ResumeTiming();
        }
        allocations.Begin();
        session->Frames(1);
        allocations.End();
        state.PauseTiming();
        ++frames;
        walkers += Walking();
        shown = static_cast<int>(queues.splinesList[0]->passangerQueue.size());
        state.ResumeTiming();
    }
    state.counters["shown per queue"] = shown;
    state.counters["walking"] = static_cast<double>(walkers) / static_cast<double>(frames);
    allocations.Report(state);
}
BENCHMARK(BM_FrameWithFullQueuesDispatching)->Unit(benchmark::kMicrosecond);

// Frames of game logic on a busy lot: the 99th percentile of a frame's processor time on this thread,
// and the median, over the frames measured (processor time, so that other work on a loaded machine does
// not count) (the lot built anew, unmeasured, when its queues run low). Arguments: width, height,
// passengers.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void BM_LogicFrameOfABusyLot(benchmark::State& state) {
    const LevelData lot = BusyLot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                  static_cast<int>(state.range(2)));
    auto session = std::make_unique<PlaySession>();
    BuildWarmedUp(*session, lot, Spline::maxNumberOfQueue / 2);
    std::vector<double> frameSeconds;
    frameSeconds.reserve(1 << 16);
    bench::FrameAllocations allocations;
    for (auto _ : state) {
        if (session->scene().queueManager->splinesList[0]->passangerQueue.size() <
            Spline::maxNumberOfQueue / 2) {
            state.PauseTiming();
            session->Build(lot);
            session->Wait(1.0f);
            state.ResumeTiming();
        }
        allocations.Begin();
        const double start = ThreadSeconds();
        session->Frames(1);
        const double end = ThreadSeconds();
        allocations.End();
        if (frameSeconds.size() < frameSeconds.capacity()) {
            frameSeconds.push_back(end - start);
        }
    }
    std::sort(frameSeconds.begin(), frameSeconds.end());
    auto quantile = [&](double q) {
        return frameSeconds.empty() ? 0.0 : frameSeconds[static_cast<size_t>(q * (frameSeconds.size() - 1))];
    };
    state.counters["p50_us"] = quantile(0.50) * 1e6;
    state.counters["p99_us"] = quantile(0.99) * 1e6;
    allocations.Report(state);
}
BENCHMARK(BM_LogicFrameOfABusyLot)
    ->ArgNames({"width", "height", "passengers"})
    ->Args({10, 14, 120})
    ->Args({20, 28, 396})
    ->Unit(benchmark::kMicrosecond);

// A starter level as the bot plays it, recorded once and replayed frame by frame through the
// pointer (the bot's own thinking between frames is not measured); each iteration is one frame, the
// level built anew, unmeasured, when the play is over. One whole replay first warms the pools up.
constexpr uint32_t kBotSeed = 1;

const bench::PointerTape& BotPlayOf(const std::string& name, const LevelData& level) {
    static std::map<std::string, bench::PointerTape> tapes;
    if (tapes.count(name) > 0) {
        return tapes.at(name);
    }
    const bench::PointerTape tape = [&] {
        bench::PointerTape recorded;
        PlaySession session;
        AutoplayBot bot(session);
        recorded.Record(session.runtime());
        engine::Random::Global().Seed(kBotSeed);
        session.Build(level);
        bot.PlayLevel(PlaySession::kDefaultTime);
        recorded.Stop();
        return recorded;
    }();
    return tapes.emplace(name, tape).first->second;
}

void FrameOfALevelPlayedByTheBot(benchmark::State& state, const std::string& name) {
    std::string error;
    const LevelData level = *PlaySession::FindLayout(name, error);
    const bench::PointerTape& tape = BotPlayOf(name, level);
    bench::PointerTapePlayer player(tape);
    // Every replay on one session, as the game plays a level again: the level is built anew over the
    // last one, so the pools and buffers grown by the first replay serve the rest.
    PlaySession session;
    session.runtime().SetInputSource(&player);
    auto winsSoFar = [&] { return session.events().Count("OnLevelCompleted"); };
    int winsBefore = 0; // when the replay under way began
    auto replayFromTheStart = [&] {
        engine::Random::Global().Seed(kBotSeed);
        session.Build(level);
        player.Rewind();
        winsBefore = winsSoFar();
    };
    replayFromTheStart();
    while (!player.Done()) {
        session.Frames(1);
    }
    const int warmUpWins = winsSoFar();
    replayFromTheStart();
    int replaysWon = 0;
    int replaysEnded = 0;
    bench::FrameAllocations allocations;
    for (auto _ : state) {
        if (player.Done()) {
            state.PauseTiming();
            replaysWon += winsSoFar() > winsBefore ? 1 : 0;
            ++replaysEnded;
            replayFromTheStart();
            state.ResumeTiming();
        }
        allocations.Begin();
        session.Frames(1);
        allocations.End();
    }
    state.counters["won"] = warmUpWins;
    // 1 when every measured replay that ended won, as the recorded play did
    state.counters["won per replay"] =
        replaysEnded > 0 ? static_cast<double>(replaysWon) / static_cast<double>(replaysEnded) : 0.0;
    state.counters["frames played"] = static_cast<double>(tape.Size());
    allocations.Report(state);
}

void BM_FrameOfLevel5PlayedByTheBot(benchmark::State& state) {
    FrameOfALevelPlayedByTheBot(state, "Level5");
}
BENCHMARK(BM_FrameOfLevel5PlayedByTheBot)->Unit(benchmark::kMicrosecond);

// The same for the starter levels of the pieces of the lot: a tunnel, a crowd, obstacles, a lock.
void BM_FrameOfALotPieceLevelPlayedByTheBot(benchmark::State& state, const char* name) {
    FrameOfALevelPlayedByTheBot(state, name);
}
BENCHMARK_CAPTURE(BM_FrameOfALotPieceLevelPlayedByTheBot, Tunnel, "Level6")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameOfALotPieceLevelPlayedByTheBot, Crowd, "Level7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameOfALotPieceLevelPlayedByTheBot, Obstacles, "Level8")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameOfALotPieceLevelPlayedByTheBot, Lock, "Level9")->Unit(benchmark::kMicrosecond);

// The one drag that wins the first starter level: the blue bus that walls the corner's blue bus in,
// out along the bottom row.
constexpr const char* kStarterWin = "wait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\n";

// The first starter level from its build to its win, with the one drag it needs; reports game seconds
// simulated per wall second.
void BM_StarterLevelPlayedToItsWin(benchmark::State& state) {
    std::string error;
    const LevelData level = *PlaySession::FindLayout("Level1", error);
    std::vector<std::string> errors;
    const PlayScript win = *PlayScript::Parse(kStarterWin, "win", errors);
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
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game s to win"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StarterLevelPlayedToItsWin)->Unit(benchmark::kMillisecond);

// The same play on one session, as the game plays one level after another: each iteration builds the
// level anew over the last one and plays it to its win. The session's own start is measured apart
// (StartupBench).
void BM_StarterLevelPlayedToItsWinOnOneSession(benchmark::State& state) {
    std::string error;
    const LevelData level = *PlaySession::FindLayout("Level1", error);
    std::vector<std::string> errors;
    const PlayScript win = *PlayScript::Parse(kStarterWin, "win", errors);
    PlaySession session;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int wins = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const float begun = session.Time();
        const int won = session.events().Count("OnLevelCompleted");
        session.Build(level);
        win.Run(session);
        while (session.events().Count("OnLevelCompleted") == won && session.Time() - begun < 60.0f) {
            session.Frames(1);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += session.Time() - begun;
        wins += session.events().Count("OnLevelCompleted") - won;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game s to win"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["won"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StarterLevelPlayedToItsWinOnOneSession)->Unit(benchmark::kMillisecond);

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
