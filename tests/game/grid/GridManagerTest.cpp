/*
 * Exercises the static grid manager: replacing the grid, looking up nodes, finding the cells
 * before and after a long bus cell, clearing a node and linking tiles to nodes. The grid is
 * reached through static calls, so the fixture creates it anew before each test to keep changes
 * from carrying over. The fixture has the same name as the class under test, which is why calls to
 * the real one begin with ::. Cells are compared as text, with "null" for no node, so that valid
 * and outside lookups can share one form of check.
 */
#include "game/grid/GridManager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/grid/Tile.h"
#include "tests/support/StandingBus.h"

#include <gtest/gtest.h>

namespace {

// Every test starts on a fresh 4 x 6 grid in a scene of its own.
class GridManager : public testing::Test {
protected:
    // SetUp runs after the fixture's members are constructed, so the runtime already exists when
    // the grid is created.
    void SetUp() override { ::GridManager::CreateGrid(4, 6); }
    engine::Runtime runtime;
    // Takes null as well, so a failed lookup prints as "null" instead of crashing the test.
    static std::string At(const Node* node) {
        return node == nullptr
                   ? "null"
                   : "(" + std::to_string(node->Position.x) + "," + std::to_string(node->Position.y) + ")";
    }
};

TEST_F(GridManager, CreateGridReplacesTheGrid) {
    ::GridManager::GetNode(1, 1)->tileType = TileType::Obstacle;
    ::GridManager::CreateGrid(5, 7);
    EXPECT_EQ(::GridManager::gridWidth(), 5);
    EXPECT_EQ(::GridManager::gridHeight(), 7);
    EXPECT_EQ(::GridManager::gridGraph()->Width, 5);
    // Cell (1,1) exists in both grids, so finding it empty shows that the nodes were made anew and
    // not kept while resizing.
    EXPECT_EQ(::GridManager::GetNode(1, 1)->tileType, TileType::Empty);
    // The last node is (width - 1, height - 1), here (5 - 1, 7 - 1).
    EXPECT_EQ(At(::GridManager::GetLastNode()), "(4,6)");
}

TEST_F(GridManager, GetNodeIsNullOutsideTheGrid) {
    EXPECT_EQ(At(::GridManager::GetNode(0, 0)), "(0,0)");
    EXPECT_EQ(At(::GridManager::GetNode(3, 5)), "(3,5)");
    // Each limit is crossed on its own, with the other coordinate valid: x must be 0 to 3 and y 0
    // to 5.
    EXPECT_EQ(At(::GridManager::GetNode(-1, 0)), "null");
    EXPECT_EQ(At(::GridManager::GetNode(4, 0)), "null");
    EXPECT_EQ(At(::GridManager::GetNode(0, 6)), "null");
    EXPECT_EQ(At(::GridManager::GetNode(0, -1)), "null");
    EXPECT_TRUE(::GridManager::IsInBounds(3, 5));
    EXPECT_FALSE(::GridManager::IsInBounds(4, 5));
}

struct LongBusCase {
    glm::ivec2 cell;
    BusDirection direction;
    // Whether the following cell in the bus's direction is also in the grid; the cell itself is
    // inside in every case.
    bool inside;
    // Expected cells in the text form of At, "null" where there is none.
    const char* next;
    const char* previous;
};

void PrintTo(const LongBusCase& c, std::ostream* os) {
    *os << "(" << c.cell.x << ", " << c.cell.y << ") " << EnumName(c.direction);
}

// Inherits the fixture as well as the parameter interface, so each case also gets the 4 x 6 grid.
class GridManagerLongBus : public GridManager, public testing::WithParamInterface<LongBusCase> {};

// For a horizontal bus, next is x + 1 and previous x - 1; for a vertical one the same holds in y.
// From (0,2) horizontally, next is (1,2), while previous would have x = -1 and is null.
TEST_P(GridManagerLongBus, NextAndPreviousCells) {
    const LongBusCase& c = GetParam();
    Node* node = ::GridManager::GetNode(c.cell.x, c.cell.y);
    EXPECT_EQ(::GridManager::IsBoundsInside(node, c.direction), c.inside);
    EXPECT_EQ(At(::GridManager::GetNextNodeForLongBus(node, c.direction)), c.next);
    EXPECT_EQ(At(::GridManager::GetPrevNodeForLongBus(node, c.direction)), c.previous);
}

// The previous cell is only given when the next one is inside too: the last column and row give none.
INSTANTIATE_TEST_SUITE_P(
    GridManager, GridManagerLongBus,
    testing::Values(LongBusCase{{1, 2}, BusDirection::Horizontal, true, "(2,2)", "(0,2)"},
                    LongBusCase{{1, 2}, BusDirection::Vertical, true, "(1,3)", "(1,1)"},
                    LongBusCase{{3, 2}, BusDirection::Horizontal, false, "null", "null"},
                    LongBusCase{{1, 5}, BusDirection::Vertical, false, "null", "null"},
                    LongBusCase{{0, 2}, BusDirection::Horizontal, true, "(1,2)", "null"},
                    LongBusCase{{1, 0}, BusDirection::Vertical, true, "(1,1)", "null"},
                    LongBusCase{{3, 0}, BusDirection::Vertical, true, "(3,1)", "null"}));

// Null is accepted as a node by all three calls. ClearNode has no result to compare, so the test
// only requires that it returns.
TEST_F(GridManager, NullNodesAreNoCells) {
    EXPECT_FALSE(::GridManager::IsBoundsInside(nullptr, BusDirection::Horizontal));
    EXPECT_EQ(::GridManager::GetNextNodeForLongBus(nullptr, BusDirection::Vertical), nullptr);
    ::GridManager::ClearNode(nullptr);
}

TEST_F(GridManager, ClearNodeEmptiesTheCellAndDropsItsTile) {
    engine::Scene scene;
    auto& bus = scene.CreateObject("bus").AddComponent<testing_support::StandingBus>();
    Node* node = ::GridManager::GetNode(2, 3);
    // This marks the cell as a bus cell, so the checks below start from a node where type, bus and
    // tile are all set.
    node->SetCurrentBus(&bus);
    node->tileObject = &scene.CreateObject("2 3");
    ::GridManager::ClearNode(node);
    EXPECT_EQ(node->tileType, TileType::Empty);
    EXPECT_EQ(node->currentBus, nullptr);
    EXPECT_EQ(node->tileObject, nullptr);
    // The entry rule reads the node's bus, so clearing the type alone would not be enough to stop
    // boarding.
    EXPECT_FALSE(::GridManager::gridGraph()->CheckEndPointDirection(*node, *node, {0, 1}))
        << "no bus to board";
}

TEST_F(GridManager, TilesAndNodesFindEachOther) {
    engine::Scene scene;
    engine::GameObject& tileObject = scene.CreateObject("2 3");
    Tile& tile = tileObject.AddComponent<Tile>();
    // The two directions are linked separately: the tile finds its node by these coordinates, and
    // the node finds its tile through tileObject, set below.
    tile.SetTileSpecs(2, 3);
    ::GridManager::GetNode(2, 3)->tileObject = &tileObject;

    // Fractions are cut off, not rounded: (2.9, 3.4) means cell (2,3), where rounding would give
    // (3,3).
    EXPECT_EQ(::GridManager::GetTileObject({2.9f, 3.4f}), &tile);
    EXPECT_EQ(::GridManager::GetNodeFromTile(tile), ::GridManager::GetNode(2, 3));
    EXPECT_EQ(tile.GetNode(), ::GridManager::GetNode(2, 3));
    EXPECT_EQ(::GridManager::GetTileObject({1.0f, 1.0f}), nullptr) << "a cell without a tile";
    EXPECT_EQ(::GridManager::GetTileObject({4.0f, 0.0f}), nullptr) << "a cell outside the grid";
    // Changing the coordinates changes the answer at once. (9,9) lies outside the 4 x 6 grid, so
    // the lookup gives null.
    tile.SetTileSpecs(9, 9);
    EXPECT_EQ(::GridManager::GetNodeFromTile(tile), nullptr);
}

} // namespace
