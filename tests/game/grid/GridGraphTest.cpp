/*
 * Pins down the grid graph's nodes, bounds, neighbour order, passability and the side from which a
 * bus cell may be entered. Most tests draw a small map as text, where the last string is the row
 * with y 0, and compare neighbours as "(x,y)" text, so their order counts as well as their
 * presence. Neighbours is used in two forms: with nullptr as third argument it ignores the entry
 * side, and without that argument it applies the rule to the end cell. CheckEndPointDirection,
 * which holds that rule, is also tested directly.
 */
#include "game/grid/GridGraph.h"

#include "tests/game/grid/HandDrawnGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(GridGraph, CreatesEveryNodeEmptyAtItsCell) {
    // Width and height differ so that swapped axes would show up.
    GridGraph graph(3, 2);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(graph.Grid(x, y).Position, glm::ivec2(x, y));
            EXPECT_EQ(graph.Grid(x, y).tileType, TileType::Empty);
            EXPECT_EQ(graph.Grid(x, y).worldPosition, glm::vec3(0.0f));
        }
    }
}

TEST(GridGraph, InBoundsTakesFloatsUpToButNotIncludingTheSize) {
    GridGraph graph(4, 6);
    EXPECT_TRUE(graph.InBounds({0.0f, 0.0f}));
    EXPECT_TRUE(graph.InBounds({3.9f, 5.5f}));
    EXPECT_FALSE(graph.InBounds({4.0f, 0.0f}));
    EXPECT_FALSE(graph.InBounds({0.0f, 6.0f}));
    // A cast to int would turn -0.1 into 0 and let it pass, so the float itself has to be compared
    // with the lower limit.
    EXPECT_FALSE(graph.InBounds({-0.1f, 0.0f}));
}

TEST(GridGraph, SuccessorsGoLeftUpRightDown) {
    HandDrawnGrid grid({
        "...",
        "...",
        "...",
    });
    Node& centre = grid.graph.Grid(1, 1);
    Node& far = grid.graph.Grid(2, 2);
    // From (1,1) the steps are x - 1, y + 1, x + 1 and y - 1, in that order.
    EXPECT_EQ(HandDrawnGrid::Text(grid.graph.Neighbours(centre, far, nullptr)), "(0,1) (1,2) (2,1) (1,0)");
    // In the corner, left and down fall outside the grid; the remaining two keep their relative
    // order, up before right.
    EXPECT_EQ(HandDrawnGrid::Text(grid.graph.Neighbours(grid.graph.Grid(0, 0), far, nullptr)), "(0,1) (1,0)");
}

TEST(GridGraph, OnlyEmptyCellsAndTheEndArePassable) {
    HandDrawnGrid grid({
        ".h.",
        "#.v",
        ".G.",
    });
    Node& centre = grid.graph.Grid(1, 1);
    Node& bus = grid.graph.Grid(2, 1);
    // The obstacle on the left and the buses above and to the right are all refused, which leaves
    // only the goal below.
    EXPECT_EQ(HandDrawnGrid::Text(grid.graph.Neighbours(centre, *grid.goal, nullptr)), "(1,0)");
    // Naming the bus cell as the end makes that one bus passable. The cell below stays in the
    // result because its type is still empty.
    EXPECT_EQ(HandDrawnGrid::Text(grid.graph.Neighbours(centre, bus, nullptr)), "(2,1) (1,0)");
    EXPECT_TRUE(grid.graph.Passable(bus, bus));
    EXPECT_FALSE(grid.graph.Passable(bus, *grid.goal));
}

struct EntryCase {
    BusDirection busDirection;
    // The move into the end cell as (dx, dy), not the position it starts from.
    glm::vec2 step;
    bool allowed;
};

// GoogleTest calls this to describe the parameter when a case fails.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << EnumName(c.busDirection) << " bus, step (" << c.step.x << ", " << c.step.y << ")";
}

class GridGraphEntrySide : public testing::TestWithParam<EntryCase> {};

TEST_P(GridGraphEntrySide, EndCellIsEnteredOnlyAcrossItsBus) {
    // One cell is enough, because the rule looks at the step and not at a neighbouring node. The
    // capital letter puts the bus on the goal.
    HandDrawnGrid grid({GetParam().busDirection == BusDirection::Horizontal ? "H" : "V"});
    EXPECT_EQ(grid.graph.CheckEndPointDirection(*grid.goal, *grid.goal, GetParam().step), GetParam().allowed);
}

// A horizontal bus is entered by a step in y and a vertical one by a step in x, each from both
// sides. Steps along the bus are refused.
INSTANTIATE_TEST_SUITE_P(GridGraph, GridGraphEntrySide,
                         testing::Values(EntryCase{BusDirection::Horizontal, {0, 1}, true},
                                         EntryCase{BusDirection::Horizontal, {0, -1}, true},
                                         EntryCase{BusDirection::Horizontal, {1, 0}, false},
                                         EntryCase{BusDirection::Horizontal, {-1, 0}, false},
                                         EntryCase{BusDirection::Vertical, {1, 0}, true},
                                         EntryCase{BusDirection::Vertical, {-1, 0}, true},
                                         EntryCase{BusDirection::Vertical, {0, 1}, false},
                                         EntryCase{BusDirection::Vertical, {0, -1}, false}));

TEST(GridGraph, EntrySideRuleOnlyConcernsTheEndCell) {
    HandDrawnGrid grid({"hH"});
    Node& other = grid.graph.Grid(0, 0);
    // The step (1, 0) would be refused on a horizontal bus at the end cell, but this bus stands on
    // another cell.
    EXPECT_TRUE(grid.graph.CheckEndPointDirection(other, *grid.goal, {1, 0}));
}

TEST(GridGraph, EntrySideFollowsTheBusAsItStandsNow) {
    // level construction marks a bus's cells before it turns the bus to its direction
    HandDrawnGrid grid({"H"});
    // Only the bus is turned and the node is not marked again, so a direction copied into the node
    // earlier would give the old answers here.
    grid.goal->currentBus->direction = BusDirection::Vertical;
    EXPECT_TRUE(grid.graph.CheckEndPointDirection(*grid.goal, *grid.goal, {1, 0}));
    EXPECT_FALSE(grid.graph.CheckEndPointDirection(*grid.goal, *grid.goal, {0, 1}));
}

TEST(GridGraph, EndCellWithoutABusCannotBeBoarded) {
    // G sets the goal but leaves currentBus null, so the check has to answer false on both axes
    // without reading a bus.
    HandDrawnGrid grid({".G"});
    EXPECT_FALSE(grid.graph.CheckEndPointDirection(*grid.goal, *grid.goal, {1, 0}));
    EXPECT_FALSE(grid.graph.CheckEndPointDirection(*grid.goal, *grid.goal, {0, 1}));
}

TEST(GridGraph, PassengerSuccessorsApplyTheEntrySideButBusSuccessorsDoNot) {
    HandDrawnGrid grid({
        ".",
        "H",
        ".",
    });
    Node& below = grid.graph.Grid(0, 0);
    // The step up from (0,0) crosses the horizontal bus, so the goal is returned.
    EXPECT_EQ(HandDrawnGrid::Text(grid.graph.Neighbours(below, *grid.goal)), "(0,1)");

    HandDrawnGrid sideways({".H"});
    Node& left = sideways.graph.Grid(0, 0);
    // Here the step runs along the bus, from its left end, and the entry rule removes the only
    // neighbour. The call below, with nullptr, keeps it.
    EXPECT_EQ(HandDrawnGrid::Text(sideways.graph.Neighbours(left, *sideways.goal)), "");
    EXPECT_EQ(HandDrawnGrid::Text(sideways.graph.Neighbours(left, *sideways.goal, nullptr)), "(1,0)");
}

TEST(GridGraph, EveryStepCostsOne) {
    GridGraph graph(2, 2);
    EXPECT_EQ(graph.Cost(graph.Grid(1, 1)), 1.0f);
}

} // namespace
