/*
 * Tests the two forms of AStar::Search, one for passengers walking to a bus and one, with an extra
 * argument, for buses. Small drawn grids pin down exact paths, including which of several equally
 * short ones is chosen. Random lots then compare the results with two independent searches: a
 * breadth-first one for the length, and a heap-based one for the exact path and the cost left on
 * each node. The searches write into the nodes' Priority, and the bus form returns one list that
 * its next call overwrites, so results are read before searching again.
 */
#include "game/grid/AStar.h"

#include "tests/game/grid/HandDrawnGrid.h"
#include "tests/support/StandingBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <random>
#include <tuple>

namespace {

// Turns the path into text at once, so the result doesn't depend on how long the returned list
// stays valid. The text leaves out the start and ends with the goal.
std::string PassengerPath(HandDrawnGrid& grid) {
    const std::vector<Node*>* path = AStar::Search(grid.graph, grid.start, grid.goal);
    return path ? HandDrawnGrid::Text(*path) : "no path";
}

std::string BusPath(HandDrawnGrid& grid) {
    // The fourth argument, though null, selects the bus form, which follows other rules for
    // entering the goal.
    const std::vector<Node*>* path = AStar::Search(grid.graph, grid.start, grid.goal, nullptr);
    return path ? HandDrawnGrid::Text(*path) : "no path";
}

struct SearchCase {
    const char* what;
    // The first string is the top row, so y grows upwards: in a drawing of three rows, an S at the
    // left of the last string is cell (0, 0).
    std::vector<std::string> drawing;
    // Passengers can't board a horizontal bus at its ends. With H at (2, 2) they must come up from
    // (2, 1), while a bus may arrive along the row from (1, 2). A goal that is no bus, drawn as G,
    // gives them no path at all.
    const char* passengerPath;
    const char* busPath;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.what;
}

class AStarCases : public testing::TestWithParam<SearchCase> {};

TEST_P(AStarCases, FindsTheExpectedPath) {
    // Both searches run on the same grid, so the costs that the first leaves on the nodes must not
    // influence the second.
    HandDrawnGrid grid(GetParam().drawing);
    EXPECT_EQ(PassengerPath(grid), GetParam().passengerPath);
    EXPECT_EQ(BusPath(grid), GetParam().busPath);
}

// Among the shortest paths the search keeps the one that its successor order (left, up, right, down)
// and first-in first-out ties reach first; last-in first-out would go right first in the open grids.
// The grids are drawn row above row.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    AStar, AStarCases,
    testing::Values(
        SearchCase{"horizontal_bus_boarded_from_below",
                   {"..H",
                    "...",
                    "S.."},
                   "(0,1) (1,1) (2,1) (2,2)", "(0,1) (0,2) (1,2) (2,2)"},
        SearchCase{"vertical_bus_boarded_from_the_side",
                   {"..V",
                    "...",
                    "S.."},
                   "(0,1) (0,2) (1,2) (2,2)", "(0,1) (0,2) (1,2) (2,2)"},
        SearchCase{"ties_go_to_the_first_enqueued",
                   {"..G",
                    ".#.",
                    "S.."},
                   "no path", "(0,1) (0,2) (1,2) (2,2)"},
        SearchCase{"the_only_way_round_the_obstacles",
                   {"S#..",
                    ".#H.",
                    "...#",
                    "##.."},
                   "(0,2) (0,1) (1,1) (2,1) (2,2)", "(0,2) (0,1) (1,1) (2,1) (2,2)"},
        SearchCase{"horizontal_bus_with_free_cells_only_beside_it",
                   {"S#.",
                    ".H.",
                    ".#."},
                   "no path", "(0,1) (1,1)"},
        SearchCase{"vertical_bus_with_free_cells_beside_it",
                   {"S#.",
                    ".V.",
                    ".#."},
                   "(0,1) (1,1)", "(0,1) (1,1)"},
        SearchCase{"other_buses_block_and_the_goal_is_reached_along_its_length_only_by_a_bus",
                   {"S..",
                    "h..",
                    "H.."},
                   "no path", "(1,2) (1,1) (1,0) (0,0)"},
        SearchCase{"walled_in",
                   {"S#V",
                    "##."},
                   "no path", "no path"}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.what); });
// clang-format on

TEST(AStar, StartEqualToGoalHasNoPath) {
    HandDrawnGrid grid({"H.."});
    // The result is null and not an empty list, so callers have one test for having nowhere to go.
    EXPECT_EQ(AStar::Search(grid.graph, grid.goal, grid.goal), nullptr);
    EXPECT_EQ(AStar::Search(grid.graph, grid.goal, grid.goal, nullptr), nullptr);
}

TEST(AStar, NodesKeepTheCostLastWrittenToThem) {
    HandDrawnGrid grid({"..H", "...", "S.."});
    const std::vector<Node*>* path = AStar::Search(grid.graph, grid.start, grid.goal);
    ASSERT_NE(path, nullptr);
    for (size_t i = 0; i < path->size(); ++i) {
        // Priority ends up as the number of steps from the start, without the heuristic. The start
        // isn't in the path, so index 0 has cost 1 and the goal at index 3 has cost 4.
        EXPECT_EQ((*path)[i]->Priority, static_cast<float>(i + 1)) << HandDrawnGrid::Text({(*path)[i]});
    }
}

TEST(AStar, BusSearchReturnsItsOneSharedPathList) {
    HandDrawnGrid grid({"..G", "...", "S.."});
    const std::vector<Node*>* first = AStar::Search(grid.graph, grid.start, grid.goal, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), 4u);
    // A neighbour of the start as goal gives a path of one node, easy to tell from the four found
    // before.
    const std::vector<Node*>* second = AStar::Search(grid.graph, grid.start, &grid.graph.Grid(1, 0), nullptr);
    EXPECT_EQ(second, first) << "the list stays valid only until the next bus search";
    // Read through the first pointer on purpose: it now shows the second result.
    EXPECT_EQ(HandDrawnGrid::Text(*first), "(1,0)");
}

TEST(AStar, PassengerSearchKeepsNoStateBetweenCalls) {
    HandDrawnGrid grid({"..V", "...", "S.."});
    const std::vector<Node*>* first = AStar::Search(grid.graph, grid.start, grid.goal);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(HandDrawnGrid::Text(*first), "(0,1) (0,2) (1,2) (2,2)");
    // Blocks the first cell of the path just found. A search that kept anything from the previous
    // call could still go through it; a fresh one has to set off to the right.
    grid.graph.Grid(0, 1).tileType = TileType::Obstacle;
    const std::vector<Node*>* second = AStar::Search(grid.graph, grid.start, grid.goal);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(HandDrawnGrid::Text(*second), "(1,0) (1,1) (1,2) (2,2)");
}

TEST(AStar, HeuristicIsTheManhattanDistance) {
    Node a(1, 5);
    Node b(4, 3);
    // 3 columns plus 2 rows, and the same in both directions.
    EXPECT_EQ(AStar::Heuristic(a, b), 5.0f);
    EXPECT_EQ(AStar::Heuristic(b, a), 5.0f);
}

// Steps of the shortest way from start to goal over free cells (the goal whatever it is), by a plain
// breadth-first search; -1 when there is none.
int BreadthFirstSteps(const GridGraph& graph, const Node& start, const Node& goal) {
    // -1 marks a cell as not reached yet and is also the answer if the goal is never reached.
    std::vector<int> steps(static_cast<size_t>(graph.Width * graph.Height), -1);
    auto at = [&](const Node& node) {
        // Column by column: on a lot 9 high, cell (2, 3) has index 2 * 9 + 3 = 21.
        return static_cast<size_t>(node.Position.x * graph.Height + node.Position.y);
    };
    std::queue<const Node*> open;
    steps[at(start)] = 0;
    open.push(&start);
    while (!open.empty()) {
        const Node& node = *open.front();
        open.pop();
        // The order of directions doesn't matter here, since only the number of steps is compared.
        for (glm::ivec2 step : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            const glm::ivec2 cell = node.Position + step;
            if (!graph.InBounds(glm::vec2(cell))) {
                continue;
            }
            const Node& next = graph.Grid(cell.x, cell.y);
            // Cells are marked when they are queued, so none is queued twice. The first time a
            // cell is seen is also by a shortest way, because all steps cost the same.
            if (steps[at(next)] < 0 && graph.Passable(next, goal)) {
                steps[at(next)] = steps[at(node)] + 1;
                open.push(&next);
            }
        }
    }
    return steps[at(goal)];
}

// On lots strewn with obstacles the bus form finds a way exactly when one exists, and a shortest one,
// each step to a neighbouring free cell: nodes whose cost improves after they were queued included.
TEST(AStar, BusSearchFindsAShortestWayOnStrewnLots) {
    // Fixed seeds give the same lots on every run, so a failure can be repeated from the seed and
    // trip in its trace.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 random(seed);
        GridGraph graph(12, 9);
        for (int x = 0; x < graph.Width; ++x) {
            for (int y = 0; y < graph.Height; ++y) {
                // Makes about three cells in ten an obstacle, enough to force detours and to cut
                // some goals off.
                if (random() % 10 < 3) {
                    graph.Grid(x, y).tileType = TileType::Obstacle;
                }
            }
        }
        for (int trip = 0; trip < 20; ++trip) {
            // Start and goal may themselves be obstacles; the searches are expected to cope with
            // both.
            Node& start = graph.Grid(static_cast<int>(random() % 12), static_cast<int>(random() % 9));
            Node& goal = graph.Grid(static_cast<int>(random() % 12), static_cast<int>(random() % 9));
            // Equal cells are left out because the two searches differ there: breadth-first counts
            // 0 steps, while AStar returns null.
            if (&start == &goal) {
                continue;
            }
            const int shortest = BreadthFirstSteps(graph, start, goal);
            const std::vector<Node*>* path = AStar::Search(graph, &start, &goal, nullptr);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", trip " + std::to_string(trip));
            if (shortest < 0) {
                EXPECT_EQ(path, nullptr);
                continue;
            }
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(static_cast<int>(path->size()), shortest);
            EXPECT_EQ(path->back(), &goal);
            // The path doesn't contain the start, so the first step is measured from it here.
            const Node* from = &start;
            for (const Node* node : *path) {
                const glm::ivec2 step = node->Position - from->Position;
                EXPECT_EQ(std::abs(step.x) + std::abs(step.y), 1);
                // The goal is exempt because it may be entered whatever stands on it.
                EXPECT_TRUE(node == &goal || node->tileType == TileType::Empty);
                from = node;
            }
        }
    }
}

// The search as first written: a binary heap of (priority, order of entry) taking the lowest priority
// and the first enqueued among equals, successors from the list form, a node taken again whenever an
// entry of it comes up. Writes each node's Priority as the search does.
template <typename Successors>
std::vector<Node*> HeapSearch(GridGraph& graph, Node* start, Node* goal, Successors successors) {
    using Entry = std::tuple<float, long, Node*>;
    // std::greater puts the smallest tuple on top: lowest priority first, then the lowest entry
    // number. Entry numbers are unique, so the comparison never gets as far as the node pointers.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    std::vector<Node*> cameFrom(static_cast<size_t>(graph.Width * graph.Height), nullptr);
    // A negative cost means that the node hasn't been reached; real costs start at 0.
    std::vector<float> cost(cameFrom.size(), -1.0f);
    auto at = [&](const Node& node) {
        return static_cast<size_t>(node.Position.x * graph.Height + node.Position.y);
    };
    long entries = 0;
    frontier.emplace(0.0f, entries++, start);
    cameFrom[at(*start)] = start;
    cost[at(*start)] = 0.0f;
    Node* current = start;
    while (!frontier.empty()) {
        current = std::get<2>(frontier.top());
        frontier.pop();
        // Stops when the goal is taken from the heap, not when it is first seen, as a cheaper way
        // to it could still be waiting.
        if (current == goal) {
            break;
        }
        for (Node* next : successors(*current)) {
            const float newCost = cost[at(*current)] + 1.0f;
            // Strictly less: a second way of equal cost doesn't replace the first, which is what
            // decides between equally short paths.
            if (cost[at(*next)] < 0.0f || newCost < cost[at(*next)]) {
                cost[at(*next)] = newCost;
                cameFrom[at(*next)] = current;
                // An improved node is entered again and its older entry stays in the heap, so the
                // node may be taken more than once.
                frontier.emplace(newCost + AStar::Heuristic(*next, *goal), entries++, next);
                // Writes the cost without the heuristic. The start never gets a value here, since
                // its cost of 0 can't be improved.
                next->Priority = newCost;
            }
        }
    }
    std::vector<Node*> path;
    // If the heap ran empty, current is just the last node taken, and the empty path stands for no
    // way.
    if (current != goal) {
        return path;
    }
    // Follows the links back from the goal and stops before adding the start, so an equal start
    // and goal also give an empty path.
    for (Node* node = current; node != start; node = cameFrom[at(*node)]) {
        path.push_back(node);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// A lot strewn by the seed with obstacles and buses of both directions.
class StrewnLot {
public:
    StrewnLot(unsigned seed, int width, int height) : random(seed), graph(width, height) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                // Of ten possible rolls, 0 and 1 give an obstacle, 2 a horizontal bus, 3 and 4 a
                // vertical one, and 5 to 9 leave the cell free.
                const unsigned roll = random() % 10;
                if (roll < 2) {
                    graph.Grid(x, y).tileType = TileType::Obstacle;
                } else if (roll < 5) {
                    const auto facing = roll == 2 ? BusDirection::Horizontal : BusDirection::Vertical;
                    graph.Grid(x, y).SetCurrentBus(
                        &scene.CreateObject("bus").AddComponent<testing_support::StandingBus>(facing));
                }
            }
        }
    }

    Node& AnyCell() {
        return graph.Grid(static_cast<int>(random() % graph.Width),
                          static_cast<int>(random() % graph.Height));
    }

    // Every node's Priority.
    std::vector<float> Priorities() const {
        std::vector<float> priorities;
        for (int x = 0; x < graph.Width; ++x) {
            for (int y = 0; y < graph.Height; ++y) {
                priorities.push_back(graph.Grid(x, y).Priority);
            }
        }
        return priorities;
    }
    // Sets every node's Priority to a mark no search writes.
    void MarkPriorities() {
        for (int x = 0; x < graph.Width; ++x) {
            for (int y = 0; y < graph.Height; ++y) {
                graph.Grid(x, y).Priority = -7.0f;
            }
        }
    }

    std::mt19937 random;
    // The buses are components of objects in this scene, so it has to live as long as the grid
    // that refers to them. Declared before the graph, it is destroyed after it.
    engine::Scene scene;
    GridGraph graph;
};

// Both searches take their entries in the order the heap takes them: on many strewn lots of several
// shapes each returns the heap's path, node for node, and leaves the same cost written on every node.
TEST(AStar, BothSearchesFollowTheHeapsOrderOnStrewnLots) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Widths run from 3 to 11 and heights from 2 to 16. Seed 1, for instance, gives 4 x 9.
        const int width = 3 + static_cast<int>(seed % 9);
        const int height = 2 + static_cast<int>(seed * 7 % 15);
        StrewnLot lot(seed, width, height);
        for (int trip = 0; trip < 30; ++trip) {
            Node& start = lot.AnyCell();
            Node& goal = lot.AnyCell();
            // The passenger form needs a bus as its goal. Such goals use it on even trips and the
            // bus form on odd ones; all other goals go to the bus form.
            const bool passenger = goal.tileType == TileType::Bus && trip % 2 == 0;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", trip " + std::to_string(trip) +
                         (passenger ? ", passenger" : ", bus"));

            lot.MarkPriorities();
            // The reference takes its successors from the matching list form of Neighbours, so
            // both sides follow the same rules for entering cells.
            const std::vector<Node*> expected =
                passenger ? HeapSearch(lot.graph, &start, &goal,
                                       [&](const Node& n) { return lot.graph.Neighbours(n, goal); })
                          : HeapSearch(lot.graph, &start, &goal,
                                       [&](const Node& n) { return lot.graph.Neighbours(n, goal, nullptr); });
            const std::vector<float> expectedPriorities = lot.Priorities();

            // Marks the nodes again, or costs left by the reference would hide a node that the
            // real search failed to write.
            lot.MarkPriorities();
            const std::vector<Node*>* path = passenger ? AStar::Search(lot.graph, &start, &goal)
                                                       : AStar::Search(lot.graph, &start, &goal, nullptr);
            // Null on one side and an empty path on the other count as the same. That also covers
            // trips whose start and goal are one cell, which aren't skipped here.
            EXPECT_EQ(path ? HandDrawnGrid::Text(*path) : "no path",
                      expected.empty() ? "no path" : HandDrawnGrid::Text(expected));
            // Also compares nodes off the path, so a search that explores more or fewer cells
            // fails even if its path is right.
            EXPECT_EQ(lot.Priorities(), expectedPriorities);
        }
    }
}

} // namespace
