#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Counter {
    long long total = 0;
    void OnLevelLoaded(const GameEvents::OnLevelLoaded& event) { total += event.level; }
    void OnLevelEnded() { ++total; }
};

// Fire of an event type with state.range(0) handlers that take the event.
void BM_FirePayloadHandlers(benchmark::State& state) {
    EventBus bus;
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (Counter& counter : counters) {
        bus.Subscribe<GameEvents::OnLevelLoaded>(&counter, &Counter::OnLevelLoaded);
    }
    const GameEvents::OnLevelLoaded event(3, 60, 1);
    for (auto _ : state) {
        bus.Fire(event);
    }
    benchmark::DoNotOptimize(counters.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirePayloadHandlers)->Arg(1)->Arg(10)->Arg(100);

// Fire of an event type with state.range(0) handlers that take nothing.
void BM_FireNoPayloadHandlers(benchmark::State& state) {
    EventBus bus;
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (Counter& counter : counters) {
        bus.Subscribe<GameEvents::OnLevelEnded>(&counter, &Counter::OnLevelEnded);
    }
    for (auto _ : state) {
        bus.Fire<GameEvents::OnLevelEnded>();
    }
    benchmark::DoNotOptimize(counters.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireNoPayloadHandlers)->Arg(1)->Arg(10)->Arg(100);

// Fire of an event type nobody handles, on a bus that has other subscriptions.
void BM_FireUnhandled(benchmark::State& state) {
    EventBus bus;
    Counter counter;
    bus.Subscribe<GameEvents::OnLevelLoaded>(&counter, &Counter::OnLevelLoaded);
    bus.Subscribe<GameEvents::OnLevelEnded>(&counter, &Counter::OnLevelEnded);
    for (auto _ : state) {
        bus.Fire<GameEvents::OnTutorialClosed>();
    }
}
BENCHMARK(BM_FireUnhandled);

} // namespace
