#include "game/grid/AStar.h"

#include "tests/game/grid/HandDrawnGrid.h"

#include <gtest/gtest.h>

namespace {

std::string PassengerPath(HandDrawnGrid& grid) {
    const std::vector<Node*>* path = AStar::Search(grid.graph, grid.start, grid.goal);
    return path ? HandDrawnGrid::Text(*path) : "no path";
}

std::string BusPath(HandDrawnGrid& grid) {
    const std::vector<Node*>* path = AStar::Search(grid.graph, grid.start, grid.goal, nullptr);
    return path ? HandDrawnGrid::Text(*path) : "no path";
}

struct SearchCase {
    const char* what;
    std::vector<std::string> drawing;
    const char* passengerPath;
    const char* busPath;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.what;
}

class AStarCases : public testing::TestWithParam<SearchCase> {};

TEST_P(AStarCases, FindsTheExpectedPath) {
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
    EXPECT_EQ(AStar::Search(grid.graph, grid.goal, grid.goal), nullptr);
    EXPECT_EQ(AStar::Search(grid.graph, grid.goal, grid.goal, nullptr), nullptr);
}

TEST(AStar, NodesKeepTheCostLastWrittenToThem) {
    HandDrawnGrid grid({"..H", "...", "S.."});
    const std::vector<Node*>* path = AStar::Search(grid.graph, grid.start, grid.goal);
    ASSERT_NE(path, nullptr);
    for (size_t i = 0; i < path->size(); ++i) {
        EXPECT_EQ((*path)[i]->Priority, static_cast<float>(i + 1)) << HandDrawnGrid::Text({(*path)[i]});
    }
}

TEST(AStar, BusSearchReturnsItsOneSharedPathList) {
    HandDrawnGrid grid({"..G", "...", "S.."});
    const std::vector<Node*>* first = AStar::Search(grid.graph, grid.start, grid.goal, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), 4u);
    const std::vector<Node*>* second = AStar::Search(grid.graph, grid.start, &grid.graph.Grid(1, 0), nullptr);
    EXPECT_EQ(second, first) << "the list stays valid only until the next bus search";
    EXPECT_EQ(HandDrawnGrid::Text(*first), "(1,0)");
}

TEST(AStar, PassengerSearchKeepsNoStateBetweenCalls) {
    HandDrawnGrid grid({"..V", "...", "S.."});
    const std::vector<Node*>* first = AStar::Search(grid.graph, grid.start, grid.goal);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(HandDrawnGrid::Text(*first), "(0,1) (0,2) (1,2) (2,2)");
    grid.graph.Grid(0, 1).tileType = TileType::Obstacle;
    const std::vector<Node*>* second = AStar::Search(grid.graph, grid.start, grid.goal);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(HandDrawnGrid::Text(*second), "(1,0) (1,1) (1,2) (2,2)");
}

TEST(AStar, HeuristicIsTheManhattanDistance) {
    Node a(1, 5);
    Node b(4, 3);
    EXPECT_EQ(AStar::Heuristic(a, b), 5.0f);
    EXPECT_EQ(AStar::Heuristic(b, a), 5.0f);
}

} // namespace
