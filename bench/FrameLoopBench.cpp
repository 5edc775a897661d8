/*
 * Measures the time and allocations of a frame in which the scene has nothing to do.
 */
#include "bench/support/Allocations.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

class Idle : public engine::Component {
protected:
    void Update() override {}
};

engine::Routine WaitLong() {
    // 1e9 seconds is over 31 years, so no routine resumes while the benchmark runs.
    co_await engine::WaitForSeconds(1e9);
}

// One frame of the loop with 1,000 idle components, each owning one routine that is still waiting.
void BM_FrameWithIdleComponentsAndWaitingRoutines(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        Idle& idle = runtime.scene().CreateObject("idle").AddComponent<Idle>();
        idle.StartRoutine(WaitLong());
    }
    // This step runs before counting starts, so work done only in the first frame stays out of the
    // figures.
    runtime.Step();
    bench::FrameAllocations allocations;
    for (auto _ : state) {
        allocations.Begin();
        runtime.Step();
        allocations.End();
    }
    allocations.Report(state);
    state.counters["routines"] = static_cast<double>(runtime.scheduler().RoutineCount());
}
BENCHMARK(BM_FrameWithIdleComponentsAndWaitingRoutines);

} // namespace
