#include "bench/support/Allocations.h"
#include "content/PlaySession.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/render/null/NullRenderer.h"

#include "game/buses/ColorSymbolMark.h"
#include "game/flow/LevelData.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A level-sized scene: a tilted orthographic camera over a lot with 50 rounded boxes (buses, tiles)
// in four colours and 300 small figures (passengers) sharing one mesh, each with its own tint.
struct LotScene {
    explicit LotScene(engine::Runtime& runtime) {
        engine::GameObject& eye = runtime.scene().CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 14, -9});
        eye.transform().SetEulerAngles({55, 0, 0});
        engine::Camera& camera = eye.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 8.0f;

        const glm::vec4 colors[] = {
            {0.2f, 0.5f, 0.95f, 1}, {0.95f, 0.8f, 0.15f, 1}, {0.9f, 0.25f, 0.2f, 1}, {0.3f, 0.8f, 0.35f, 1}};
        for (size_t i = 0; i < materials.size(); ++i) {
            materials[i].SetColor("_BaseColor", colors[i]);
        }
        auto bus =
            std::make_shared<engine::Mesh>(engine::MeshBuilder::RoundedBox({1.6f, 1.0f, 3.2f}, 0.25f, 3));
        for (int i = 0; i < 50; ++i) {
            engine::GameObject& object = runtime.scene().CreateObject("bus");
            object.transform().SetPosition({(i % 5) * 2.2f - 4.4f, 0.5f, (i / 5) * 1.2f - 4.0f});
            object.AddComponent<engine::MeshRenderer>(bus, &materials[i % 4]);
        }
        engine::Mesh person("passenger");
        engine::MeshBuilder::Append(person, engine::MeshBuilder::Capsule(0.14f, 0.5f, 10),
                                    glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.25f, 0)));
        engine::MeshBuilder::Append(person, engine::MeshBuilder::Sphere(0.12f, 8, 12),
                                    glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.62f, 0)));
        auto figure = std::make_shared<engine::Mesh>(person);
        for (int i = 0; i < 300; ++i) {
            engine::GameObject& object = runtime.scene().CreateObject("passenger");
            object.transform().SetPosition({(i % 30) * 0.35f - 5.0f, 0, (i / 30) * 0.35f - 8.0f});
            auto& body = object.AddComponent<engine::MeshRenderer>(figure, &materials[0]);
            engine::MaterialPropertyBlock block;
            block.SetColor("_BaseColor", colors[(i / 10) % 4]);
            body.SetPropertyBlock(block);
        }
    }
    std::array<engine::Material, 4> materials;
};

// A 540 x 960 offscreen window and its renderer; null (and the benchmark skipped) where there is no GLES.
std::unique_ptr<engine::GlesRenderer> OpenOffscreen(engine::Window& window, benchmark::State& state) {
    std::string error;
    if (!window.Open({.offscreen = true}, error)) {
        state.SkipWithError(("no offscreen GLES context: " + error).c_str());
        return nullptr;
    }
    auto renderer = engine::GlesRenderer::Create(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
    }
    return renderer;
}

// Drawn frames one by one: their allocations and wall times.
class DrawnFrames {
public:
    explicit DrawnFrames(const engine::GlesRenderer& renderer) : renderer(renderer) {
        seconds.reserve(1 << 14);
    }
    // One frame (`step` runs it), drawn to the end.
    template <typename StepFunction> void Step(StepFunction&& step) {
        allocations.Begin();
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        step();
        glFinish(); // the software rasterizer may still be working on the frame
        const auto end = std::chrono::steady_clock::now();
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        allocations.End();
        shadowMapDraws += renderer.stats().shadowMapDraws;
        if (seconds.size() < seconds.capacity()) {
            seconds.push_back(std::chrono::duration<double>(end - start).count());
        }
    }
    // The counters both drawn frames report: fps is the mean rate, fps_median and fps_slowest_1pct come
    // from the frames' own times; shadow_map_draws is the share of frames that drew the shadow map again;
    // cpu_ms_per_frame is the time all threads (the driver's rasterizer threads too) spent on a frame, the
    // figure that bounds the frame rate on a machine with few cores and that swings less with the load of
    // others.
    void Report(benchmark::State& state) {
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        std::sort(seconds.begin(), seconds.end());
        if (!seconds.empty()) {
            state.counters["fps_median"] = 1.0 / seconds[seconds.size() / 2];
            state.counters["fps_slowest_1pct"] =
                1.0 / seconds[static_cast<size_t>(0.99 * (seconds.size() - 1))];
        }
        state.counters["drawCalls"] = renderer.stats().drawCalls;
        state.counters["instances"] = renderer.stats().meshInstances;
        state.counters["uiQuads"] = renderer.stats().uiQuads;
        state.counters["cpu_ms_per_frame"] =
            state.iterations() > 0 ? 1000.0 * cpuSeconds / static_cast<double>(state.iterations()) : 0.0;
        state.counters["shadow_map_draws"] =
            benchmark::Counter(static_cast<double>(shadowMapDraws), benchmark::Counter::kAvgIterations);
        allocations.Report(state);
    }

private:
    static double ProcessCpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
    }

    const engine::GlesRenderer& renderer;
    double cpuSeconds = 0.0;
    int64_t shadowMapDraws = 0;
    bench::FrameAllocations allocations;
    std::vector<double> seconds;
};

// One whole frame (frame loop and drawing) of the lot at 540 x 960 offscreen on software GL.
void BM_OffscreenFrameOfTheLot(benchmark::State& state) {
    engine::Window window;
    auto renderer = OpenOffscreen(window, state);
    if (!renderer) {
        return;
    }
    engine::Runtime runtime;
    runtime.AddSystem(*renderer);
    LotScene scene(runtime);
    runtime.Step();
    DrawnFrames frames(*renderer);
    for (auto _ : state) {
        frames.Step([&] { runtime.Step(); });
    }
    frames.Report(state);
}
BENCHMARK(BM_OffscreenFrameOfTheLot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The allocations made while the renderer draws, apart from the game's: systems just before and just after
// it in the frame note the count.
class RendererAllocations {
public:
    // Puts the two marks round `renderer`, which must be the session's last system.
    RendererAllocations(engine::Runtime& runtime, engine::Renderer& renderer) : runtime(runtime) {
        runtime.RemoveSystem(renderer);
        runtime.AddSystem(before);
        runtime.AddSystem(renderer);
        runtime.AddSystem(after);
    }
    ~RendererAllocations() {
        runtime.RemoveSystem(before);
        runtime.RemoveSystem(after);
    }
    RendererAllocations(const RendererAllocations&) = delete;
    RendererAllocations& operator=(const RendererAllocations&) = delete;
    // After each measured frame.
    void Count() {
        const int64_t made = after.at - before.at;
        total += made;
        worst = std::max(worst, made);
        ++frames;
    }
    // renderer_allocs_per_frame (the mean) and renderer_allocs_worst_frame.
    void Report(benchmark::State& state) const {
        state.counters["renderer_allocs_per_frame"] =
            frames > 0 ? static_cast<double>(total) / static_cast<double>(frames) : 0.0;
        state.counters["renderer_allocs_worst_frame"] = static_cast<double>(worst);
    }

private:
    struct Mark : engine::FrameSystem {
        void Render() override { at = bench::Allocations::Counted(); }
        int64_t at = 0;
    };
    engine::Runtime& runtime;
    Mark before;
    Mark after;
    int64_t total = 0;
    int64_t worst = 0;
    int64_t frames = 0;
};

bool IsPassenger(const engine::MeshRenderer& renderer) {
    return renderer.mesh && renderer.mesh->Name().rfind("Passenger", 0) == 0;
}

// A frame of the game itself offscreen as a player sees it: the largest shipped level, two seconds in, with
// its passengers queued, walking and seated, every bus, tile and piece of scenery drawn and the HUD over
// them. shadows: 0 none, 1 as the game casts them (passengers and flat ground pieces cast none), 2
// everything casts (on software GL a caster's vertices cost twice).
void FrameOfAShippedLevel(benchmark::State& state, int shadows, bool colorSymbols) {
    engine::Window window;
    auto opened = OpenOffscreen(window, state);
    if (!opened) {
        return;
    }
    std::string error;
    const std::optional<LevelData> layout = PlaySession::FindLayout("Level5", error);
    if (!layout) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::GlesRenderer& renderer = *opened;
    PlaySession session(1, PlaySession::ScreenSize::Current, std::move(opened));
    if (shadows == 0) {
        renderer.lighting().shadowStrength = 0.0f;
    }
    ColorSymbolMark::SetModeOn(colorSymbols);
    // one unmeasured play first, as the logic benchmarks do: the object pool, the particle, sound and tween
    // buffers grow to what a play of the level needs the first time they are used, not in every frame
    session.Build(*layout, 0, PlaySession::kDefaultTime, 0);
    session.Wait(12.0f);
    session.Build(*layout, 0, PlaySession::kDefaultTime, 0);
    session.Wait(2.0f);
    if (shadows == 2) {
        for (engine::MeshRenderer* drawn : engine::MeshRenderer::Active()) {
            drawn->castShadows = true;
        }
    }
    // the driver builds a variant of a program the first time a draw needs it; the barrier's lift at the
    // start needs one in the shadow pass of the next frame, which this frame draws before the counting starts
    session.Frames(1);
    // offscreen nothing is swapped, so the software rasterizer may still hold the frames drawn so far: the
    // first counted frame must not finish them
    glFinish();
    DrawnFrames frames(renderer);
    RendererAllocations drawing(session.runtime(), renderer);
    for (auto _ : state) {
        frames.Step([&] { session.Frames(1); });
        drawing.Count();
    }
    frames.Report(state);
    drawing.Report(state);
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    int passengers = 0;
    for (engine::MeshRenderer* drawn : engine::MeshRenderer::Active()) {
        passengers += IsPassenger(*drawn) ? 1 : 0;
    }
    state.counters["passengers"] = passengers;
    ColorSymbolMark::SetModeOn(false);
}

void BM_OffscreenFrameOfAShippedLevel(benchmark::State& state) {
    FrameOfAShippedLevel(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_OffscreenFrameOfAShippedLevel)
    ->ArgName("shadows")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame, shadows as the game casts them, in the colour-blind mode: a badge over every bus and
// every passenger.
void BM_OffscreenFrameOfAShippedLevelWithColourSymbols(benchmark::State& state) {
    FrameOfAShippedLevel(state, 1, true);
}
BENCHMARK(BM_OffscreenFrameOfAShippedLevelWithColourSymbols)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame headless: the null renderer draws nothing, so this is the loop alone.
void BM_HeadlessFrameOfTheLot(benchmark::State& state) {
    engine::NullRenderer renderer;
    engine::Runtime runtime;
    runtime.AddSystem(renderer);
    LotScene scene(runtime);
    runtime.Step();
    bench::FrameAllocations allocations;
    for (auto _ : state) {
        allocations.Begin();
        runtime.Step();
        allocations.End();
    }
    allocations.Report(state);
}
BENCHMARK(BM_HeadlessFrameOfTheLot)->Unit(benchmark::kMicrosecond);

} // namespace
