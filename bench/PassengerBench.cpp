/*
 * Times a passenger queue moving up along a spline. Passengers are spawned from the level pool,
 * bound to one path and spaced evenly; each iteration then puts them back unmeasured and measures
 * the advance together with the frame that follows.
 */
#include "bench/support/Allocations.h"
#include "content/PassengerPrefab.h"
#include "engine/core/Runtime.h"
#include "engine/spline/SplinePath.h"
#include "game/buses/ColorManager.h"
#include "game/buses/ColorTable.h"
#include "game/flow/LevelPool.h"
#include "game/passengers/Passanger.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPerQueue = 30;
constexpr float kSpacing = 1.75f;

Passanger& SpawnPassenger(ColorsEnum color) {
    engine::GameObject& object =
        LevelPool::Spawn(PassengerPrefab(), glm::vec3(1000.0f), glm::quat(1, 0, 0, 0));
    Passanger& passenger = *object.GetComponent<Passanger>();
    passenger.SetPassanger();
    passenger.SetColor(color);
    return passenger;
}

// The frame in which a queue of 30 advances one place after its head left: 30 distance tweens start.
void BM_QueueOfThirtyAdvancesOnePlace(benchmark::State& state) {
    engine::Runtime runtime(1);
    runtime.scene().CreateObject("Colors").AddComponent<ColorManager>().colors =
        ColorTable::CreateColorClasses();
    auto& path = runtime.scene().CreateObject("Queue").AddComponent<engine::SplinePath>();
    // Straight lines between these points add up to about 60.6, which leaves room for the queue's
    // last place at 30 * 1.75 = 52.5 and one more spacing behind it.
    path.SetPoints({{0, 0, 0}, {0, 0, 30}, {6, 0, 60}});
    std::vector<Passanger*> queue;
    for (int i = 0; i < kPerQueue; ++i) {
        Passanger& passenger = SpawnPassenger(ColorsEnum::Blue);
        passenger.splinePositioner->Bind(&path);
        passenger.SetDistance(kSpacing * static_cast<float>(i + 1));
        queue.push_back(&passenger);
    }
    // Frames run before counting starts, so the setup of new objects is not measured.
    runtime.StepFrames(2);
    bench::FrameAllocations allocations;
    for (auto _ : state) {
        state.PauseTiming();
        for (Passanger* passenger : queue) {
            passenger->SetDistance(passenger->distance + kSpacing); // back one place, unmeasured
        }
        state.ResumeTiming();
        // Counting begins after the passengers are put back, so allocations made by that reset are
        // left out, as its time is.
        allocations.Begin();
        for (Passanger* passenger : queue) {
            passenger->SubstractDistance(kSpacing, 0.12f);
        }
        runtime.Step();
        allocations.End();
    }
    allocations.Report(state);
}
BENCHMARK(BM_QueueOfThirtyAdvancesOnePlace);

} // namespace
