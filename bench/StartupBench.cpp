// The game started headless as a player starts it: the loading scene, the game scene and its services
// built, the splash played, up to the first level ready.
#include "content/GameStartup.h"
#include "content/PlaySession.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

// Wall seconds from nothing to the first level loaded, and the game seconds the frames took meanwhile
// (the splash's own animation, paced by the game's clock).
struct StartUp {
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
};

StartUp StartToTheFirstLevel() {
    constexpr float kGiveUpGameSeconds = 30.0f;
    const auto start = std::chrono::steady_clock::now();
    auto session = std::make_unique<PlaySession>(1, GameStartOptions{});
    while (session->events().Count("OnLevelLoaded") == 0 && session->Time() < kGiveUpGameSeconds) {
        session->Frames(1);
    }
    const StartUp measured{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                           session->Time()};
    return measured;
}

// Each iteration one start-up; the session goes, unmeasured, after it. The first start in the process
// also builds what the game draws and plays once for good (pictures, glyphs, sounds): `cold_ms` is that
// one, meaningful when this benchmark runs alone.
void BM_StartUpToTheFirstLevelReady(benchmark::State& state) {
    static const StartUp cold = StartToTheFirstLevel();
    double wall = 0.0;
    double game = 0.0;
    for (auto _ : state) {
        const StartUp measured = StartToTheFirstLevel();
        wall += measured.wallSeconds;
        game += measured.gameSeconds;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["cold_ms"] = cold.wallSeconds * 1e3;
    state.counters["ms"] = wall / runs * 1e3;
    state.counters["game_s_to_ready"] = game / runs;
}
BENCHMARK(BM_StartUpToTheFirstLevelReady)->Unit(benchmark::kMillisecond);

} // namespace
