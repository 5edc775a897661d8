#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// A store on a new file in its own temporary folder, removed afterwards.
struct BenchStore {
    BenchStore() {
        std::filesystem::remove_all(folder);
        store.Open(folder / "save.db");
        store.SetInt("Coin", 250);
    }
    ~BenchStore() {
        store = engine::KeyValueStore();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("curbside-store-bench-" + std::to_string(::getpid()));
    engine::KeyValueStore store;
};

// One durable write: the commit waits for the disk, so wall time is what a caller pays.
void BM_StoreSetInt(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) {
        bench.store.SetInt("Coin", ++value);
    }
}
BENCHMARK(BM_StoreSetInt)->UseRealTime();

void BM_StoreGetInt(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store.GetInt("Coin"));
    }
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetIntMissingKey(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store.GetInt("FreezeTimeBoosterCount", 2));
    }
}
BENCHMARK(BM_StoreGetIntMissingKey);

} // namespace
