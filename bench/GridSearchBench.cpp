/*
 * Times path searches over one shared lot: passenger walk, bus drive, and a plain breadth-first
 * search to compare them with. The lot is built once, on first use, and picks its own goal by
 * searching to every bus cell, so the benchmarks share the same head and goal. The breadth-first
 * benchmark first checks that its step count equals the stored walk length.
 */
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "game/grid/AStar.h"
#include "tests/support/StandingBus.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr int width = 10;
constexpr int height = 14;
constexpr int busCount = 40;

// A 10 x 14 lot with short buses scattered by a fixed seed; the passenger starts on the main queues'
// head cell and walks to the reachable bus cell with the longest walk.
class ScatteredLot {
public:
    ScatteredLot() : graph(width, height) {
        engine::Random random(7);
        head = &graph.Grid(width - 1, height - 1);
        // Only a placed bus advances the count: a draw that hits an occupied cell or the head is
        // drawn again. The loop relies on 40 buses leaving empty cells among the lot's 140.
        for (int placed = 0; placed < busCount;) {
            Node& cell = graph.Grid(random.Range(0, width), random.Range(0, height));
            if (cell.tileType != TileType::Empty || &cell == head) {
                continue;
            }
            auto facing = random.Range(0, 2) == 0 ? BusDirection::Horizontal : BusDirection::Vertical;
            cell.SetCurrentBus(&scene.CreateObject("bus").AddComponent<testing_support::StandingBus>(facing));
            ++placed;
        }
        size_t longest = 0;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                Node& cell = graph.Grid(x, y);
                if (cell.tileType != TileType::Bus) {
                    continue;
                }
                const std::vector<Node*>* path = AStar::Search(graph, head, &cell);
                // A null path means the bus cannot be reached. If no bus can be, goal stays null,
                // and the benchmarks dereference it, so a new seed or bus count must leave at
                // least one within reach.
                if (path && path->size() > longest) {
                    longest = path->size();
                    goal = &cell;
                }
            }
        }
        walkLength = longest;
    }

    // Declared before the graph, so it is destroyed after it: the buses outlive the cells that
    // were given them.
    engine::Scene scene;
    GridGraph graph;
    Node* head = nullptr;
    Node* goal = nullptr;
    size_t walkLength = 0;
};

ScatteredLot& Lot() {
    static ScatteredLot lot;
    return lot;
}

// Plain breadth-first search over the same cells and rules (free cells, the goal entered across its
// bus); the number of steps to the goal, -1 when there is no way. The floor for any search here.
int BreadthFirstSteps(GridGraph& graph, const Node& start, const Node& goal) {
    constexpr std::array<glm::ivec2, 4> steps{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};
    // -1 marks a cell not yet reached, so this doubles as the visited set.
    std::vector<int> distance(static_cast<size_t>(graph.Width * graph.Height), -1);
    std::vector<const Node*> queue;
    // A cell gets its distance as it is queued and so enters only once; the queue never outgrows
    // this reserve.
    queue.reserve(distance.size());
    // Cells are numbered column by column: with height 14, cell (2, 3) is 2 * 14 + 3 = 31, and the
    // last, (9, 13), is 139.
    auto index = [&](const Node& node) { return node.Position.x * graph.Height + node.Position.y; };
    distance[index(start)] = 0;
    queue.push_back(&start);
    for (size_t next = 0; next < queue.size(); ++next) {
        const Node& current = *queue[next];
        // Cells leave the queue in order of distance, so the first arrival here is a shortest way;
        // a start equal to the goal gives 0.
        if (&current == &goal) {
            return distance[index(current)];
        }
        for (glm::ivec2 step : steps) {
            glm::ivec2 cell = current.Position + step;
            if (cell.x < 0 || cell.y < 0 || cell.x >= graph.Width || cell.y >= graph.Height) {
                continue;
            }
            const Node& candidate = graph.Grid(cell.x, cell.y);
            if (distance[index(candidate)] >= 0 || !graph.Passable(candidate, goal) ||
                !graph.CheckEndPointDirection(candidate, goal, glm::vec2(step))) {
                continue;
            }
            distance[index(candidate)] = distance[index(current)] + 1;
            queue.push_back(&candidate);
        }
    }
    return -1;
}

void BM_PassengerSearchFromHead(benchmark::State& state) {
    ScatteredLot& lot = Lot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AStar::Search(lot.graph, lot.head, lot.goal));
    }
    state.counters["walk"] = static_cast<double>(lot.walkLength);
}
BENCHMARK(BM_PassengerSearchFromHead);

void BM_BreadthFirstFloor(benchmark::State& state) {
    ScatteredLot& lot = Lot();
    // Checked once, outside the timing. A result of -1 also fails to match, and the benchmark then
    // ends with an error instead of a figure.
    if (BreadthFirstSteps(lot.graph, *lot.head, *lot.goal) != static_cast<int>(lot.walkLength)) {
        state.SkipWithError("the breadth-first search does not agree with the path search");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(BreadthFirstSteps(lot.graph, *lot.head, *lot.goal));
    }
    state.counters["walk"] = static_cast<double>(lot.walkLength);
}
BENCHMARK(BM_BreadthFirstFloor);

// The drive-off form on the same lot, with its collections kept between calls.
void BM_BusSearchToBottomRow(benchmark::State& state) {
    ScatteredLot& lot = Lot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AStar::Search(lot.graph, lot.goal, &lot.graph.Grid(0, 0), nullptr));
    }
}
BENCHMARK(BM_BusSearchToBottomRow);

} // namespace
