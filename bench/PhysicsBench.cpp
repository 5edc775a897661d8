// The physics step alone on a lot the size of the largest busy one: a trigger tile in every cell, a parked
// kinematic bus on every cell of every other column, one parked bus shaking as a blocked bus does, and one
// bus dragged round the lot.
#include "bench/support/Allocations.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 20;
constexpr int kHeight = 28;
constexpr float kCellX = 2.75f; // world units between cell centres
constexpr float kCellZ = 3.0f;

// Argument: 1 to take the physics world's shortcuts (the default), 0 for the plain step that tests
// every pair and solves every body.
void BM_PhysicsStepOfABusyLot(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    world.TakeShortcuts(state.range(0) != 0);
    std::vector<engine::GameObject*> parked;
    for (int x = 0; x < kWidth; ++x) {
        for (int z = 0; z < kHeight; ++z) {
            const glm::vec3 at{kCellX * x, 0.0f, kCellZ * z};
            engine::GameObject& tile = scene.CreateObject("tile");
            tile.transform().SetPosition(at);
            tile.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, -0.1f, 0.0f),
                                                   glm::vec3(kCellX, 0.2f, kCellZ))
                .isTrigger = true;
            if (x % 2 == 0 && z < kHeight - 1) {
                engine::GameObject& bus = scene.CreateObject("bus");
                bus.transform().SetPosition(at);
                bus.AddComponent<engine::Rigidbody>().bodyType = engine::RigidbodyType::Kinematic;
                bus.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, 0.5f, 0.0f),
                                                      glm::vec3(1.6f, 1.0f, 2.4f));
                bus.AddComponent<engine::SphereCollider>(glm::vec3(0.0f, 0.5f, 0.0f), 1.0f).SetEnabled(false);
                parked.push_back(&bus);
            }
        }
    }
    engine::GameObject& dragged = scene.CreateObject("dragged");
    dragged.transform().SetPosition({kCellX, 0.25f, 0.0f});
    engine::Rigidbody& body = dragged.AddComponent<engine::Rigidbody>();
    body.freezeRotation = true;
    dragged.AddComponent<engine::SphereCollider>(glm::vec3(0.0f), 1.0f);
    engine::GameObject& shaking = *parked[parked.size() / 2];
    const glm::vec3 shakingAt = shaking.transform().position();
    int64_t step = 0;
    auto stepOnce = [&](bench::FrameAllocations& allocations) {
        const float turn = 0.05f * static_cast<float>(step++);
        shaking.transform().SetPosition(shakingAt + glm::vec3(0.1f * std::sin(3.0f * turn), 0.0f, 0.0f));
        // up and down the free column beside the first parked one, pressing on the parked buses
        const glm::vec3 target{kCellX * 1.3f, 0.25f, kCellZ * (kHeight / 2) * (1.0f + std::sin(turn))};
        body.SetVelocity(8.0f * (target - dragged.transform().position()));
        allocations.Begin();
        world.FixedStep(engine::Time::kFixedDeltaTime);
        allocations.End();
    };
    bench::FrameAllocations warmUp; // one sweep, so the buffers have grown to what a sweep needs
    while (step < 130) {
        stepOnce(warmUp);
    }
    bench::FrameAllocations allocations;
    for (auto _ : state) {
        stepOnce(allocations);
    }
    allocations.Report(state);
}
BENCHMARK(BM_PhysicsStepOfABusyLot)->ArgName("shortcuts")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
