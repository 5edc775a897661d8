/*
 * Drives a three-cell bus on the fixture's 4 x 4 grid through its rules for dropping, placing and
 * leaving cells. The drop cases put the bus on (1, 1), hand it the touched tiles and read the
 * result back from the grid's nodes. The placement cases ask the static check about single cells.
 * The last tests go through the bus controller and look at the nodes left behind. A covered node
 * points back at its bus, which is how the tests tell who holds a cell.
 */
#include "game/buses/VeryLongBus.h"

#include "game/buses/ShortBus.h"
#include "tests/game/buses/BusFixture.h"

namespace {

// One drop: the board before it, the release point, the tiles under the bus and the anchor wanted.
// The anchor is the middle cell, so a horizontal bus at (2, 3) covers (1, 3), (2, 3) and (3, 3).
struct VeryLongDrop {
    const char* name;
    BusDirection direction;          // the bus stands on (1, 1) and a cell on each side along it
    std::vector<glm::ivec2> blocked; // cells holding an obstacle
    glm::vec3 releasedAt;
    std::vector<glm::ivec2> touched;
    glm::ivec2 expected; // the anchor after the drop
};

// gtest finds this by argument-dependent lookup and prints the name on a failure, so it has to
// stay in the struct's namespace.
void PrintTo(const VeryLongDrop& drop, std::ostream* os) {
    *os << drop.name;
}

class VeryLongBusDrop : public BusFixture, public testing::WithParamInterface<VeryLongDrop> {};

TEST_P(VeryLongBusDrop, ChoosesItsCells) {
    const VeryLongDrop& drop = GetParam();
    for (glm::ivec2 cell : drop.blocked) {
        GridManager::GetNode(cell.x, cell.y)->tileType = TileType::Obstacle;
    }
    ::VeryLongBus& bus = Place<::VeryLongBus>(VeryLongBusPrefab(), 1, 1, drop.direction);
    // Only the transform moves; the bus still holds its node at (1, 1), which is what a refused
    // drop falls back to. The release point counts when the nearest place is looked for.
    bus.transform().SetPosition(drop.releasedAt);
    std::vector<Tile*> touched;
    for (glm::ivec2 cell : drop.touched) {
        touched.push_back(TileAt(cell.x, cell.y));
    }

    bus.SetObjectTileAfterDropped(touched);

    const glm::ivec2 along = drop.direction == BusDirection::Horizontal ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
    EXPECT_EQ(Cell(bus.GetCurrentNode()), Cell(GridManager::GetNode(drop.expected.x, drop.expected.y)));
    for (glm::ivec2 cell : {drop.expected - along, drop.expected, drop.expected + along}) {
        const Node* node = GridManager::GetNode(cell.x, cell.y);
        ASSERT_NE(node, nullptr) << cell.x << "," << cell.y;
        EXPECT_EQ(node->currentBus, &bus) << cell.x << "," << cell.y;
    }
    // Counting over the whole grid shows that the old cells were let go. A bus that went from (1,
    // 1) to (2, 3) and kept its old marks would count 6 cells, not 3.
    int covered = 0;
    for (int x = 0; x < GridManager::gridWidth(); ++x) {
        for (int y = 0; y < GridManager::gridHeight(); ++y) {
            covered += GridManager::GetNode(x, y)->currentBus == &bus ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 3);
}

const glm::vec3 kOwn = BusFixture::World(1, 1);

// Three tiles along the bus give the middle one by position, whatever the list order: x of 3, 1
// and 2 gives 2. Three tiles across it give the middle too, if there is room along the bus: (3, 1)
// would need (4, 1), off the grid, so the bus stays on (1, 1). A touched obstacle, or fewer than
// three tiles, leads to the nearest valid place: with (2, 3) blocked, anchors (1, 3) and (2, 3)
// both cover it, which leaves (2, 2). Released over (0, 3), the bus would need x = -1, so it takes
// (1, 3).
INSTANTIATE_TEST_SUITE_P(VeryLongBus, VeryLongBusDrop,
                         testing::Values(VeryLongDrop{"ThreeInARowTakeTheMiddleListedLast",
                                                      BusDirection::Horizontal,
                                                      {},
                                                      kOwn,
                                                      {{3, 3}, {1, 3}, {2, 3}},
                                                      {2, 3}},
                                         VeryLongDrop{"ThreeInARowTakeTheMiddleListedFirst",
                                                      BusDirection::Horizontal,
                                                      {},
                                                      kOwn,
                                                      {{2, 3}, {1, 3}, {3, 3}},
                                                      {2, 3}},
                                         VeryLongDrop{"ThreeInAColumnTakeTheMiddle",
                                                      BusDirection::Vertical,
                                                      {},
                                                      kOwn,
                                                      {{3, 0}, {3, 2}, {3, 1}},
                                                      {3, 1}},
                                         VeryLongDrop{"AcrossItsDirectionWithRoomAlongIt",
                                                      BusDirection::Horizontal,
                                                      {},
                                                      kOwn,
                                                      {{2, 1}, {2, 2}, {2, 3}},
                                                      {2, 2}},
                                         VeryLongDrop{"AcrossItsDirectionAtTheEdgeKeepsTheOldCells",
                                                      BusDirection::Horizontal,
                                                      {},
                                                      kOwn,
                                                      {{3, 0}, {3, 1}, {3, 2}},
                                                      {1, 1}},
                                         VeryLongDrop{"AcrossItsDirectionBesideAnObstacleKeepsTheOldCells",
                                                      BusDirection::Horizontal,
                                                      {{3, 2}},
                                                      kOwn,
                                                      {{2, 1}, {2, 2}, {2, 3}},
                                                      {1, 1}},
                                         VeryLongDrop{"ATouchedObstacleSendsItToTheNearestPlace",
                                                      BusDirection::Horizontal,
                                                      {{2, 3}},
                                                      BusFixture::World(2, 3),
                                                      {{1, 3}, {2, 3}, {3, 3}},
                                                      {2, 2}},
                                         VeryLongDrop{"TheNearestPlaceHasRoomOnBothSides",
                                                      BusDirection::Horizontal,
                                                      {},
                                                      BusFixture::World(0, 3),
                                                      {},
                                                      {1, 3}},
                                         VeryLongDrop{"TheNearestPlaceHasRoomOnBothSidesAlongY",
                                                      BusDirection::Vertical,
                                                      {},
                                                      BusFixture::World(3, 0),
                                                      {{3, 0}},
                                                      {3, 1}}),
                         [](const testing::TestParamInfo<VeryLongDrop>& info) {
                             return std::string(info.param.name);
                         });

// The fixture has the bus class's name and hides it within this namespace, so the bus itself has
// to be written ::VeryLongBus.
class VeryLongBus : public BusFixture {};

// The result packs two cells: x and y hold the next one, z and w the previous. It is plain
// arithmetic, not clipped to the grid, as y = 5 shows.
TEST_F(VeryLongBus, AdjacentPositionsAreNextThenPrevious) {
    EXPECT_EQ(::VeryLongBus::GetAdjacentPositions(2, 5, BusDirection::Horizontal), glm::ivec4(3, 5, 1, 5));
    EXPECT_EQ(::VeryLongBus::GetAdjacentPositions(2, 5, BusDirection::Vertical), glm::ivec4(2, 6, 2, 4));
}

struct Placement {
    glm::ivec2 cell;
    BusDirection direction;
    bool valid;
};

void PrintTo(const Placement& c, std::ostream* os) {
    *os << c.cell.x << "," << c.cell.y << " " << EnumName(c.direction);
}

class VeryLongBusPlacement : public BusFixture, public testing::WithParamInterface<Placement> {};

// On the 4 x 4 grid, with a short bus on (2, 2) and an obstacle on (0, 2).
TEST_P(VeryLongBusPlacement, NeedsTwoEmptyNeighboursInsideTheGrid) {
    Place<ShortBus>(ShortBusPrefab(), 2, 2);
    GridManager::GetNode(0, 2)->tileType = TileType::Obstacle;
    const Placement& p = GetParam();
    EXPECT_EQ(::VeryLongBus::IsPlacementValid(p.cell.x, p.cell.y, p.direction), p.valid)
        << p.cell.x << "," << p.cell.y << " " << EnumName(p.direction);
}

// The two neighbours along the direction decide. Off the grid: (0, 0) needs x = -1, (3, 0) needs x
// = 4, (3, 3) needs y = 4, and (1, 0) taken vertically needs y = -1. Occupied: (2, 1) vertically
// needs the short bus's (2, 2), and (1, 2) horizontally lies between that bus and the obstacle.
INSTANTIATE_TEST_SUITE_P(VeryLongBus, VeryLongBusPlacement,
                         testing::Values(Placement{{1, 0}, BusDirection::Horizontal, true},
                                         Placement{{0, 0}, BusDirection::Horizontal, false},
                                         Placement{{3, 0}, BusDirection::Horizontal, false},
                                         Placement{{2, 1}, BusDirection::Vertical, false},
                                         Placement{{1, 3}, BusDirection::Horizontal, true},
                                         Placement{{1, 2}, BusDirection::Horizontal, false},
                                         Placement{{3, 1}, BusDirection::Vertical, true},
                                         Placement{{3, 3}, BusDirection::Vertical, false},
                                         Placement{{1, 0}, BusDirection::Vertical, false}),
                         [](const testing::TestParamInfo<Placement>& info) {
                             // gtest allows no commas or spaces in a test name, so the cell (1, 0)
                             // is written as At1x0.
                             return EnumName(info.param.direction) + "At" +
                                    std::to_string(info.param.cell.x) + "x" +
                                    std::to_string(info.param.cell.y);
                         });

TEST_F(VeryLongBus, LeavingItsCellsKeepsTheirTiles) {
    ::VeryLongBus& bus = Place<::VeryLongBus>(VeryLongBusPrefab(), 1, 1, BusDirection::Horizontal);
    // The bus now covers (1, 3) to (3, 3), so none of its old cells (0, 1) to (2, 1) is taken
    // again before the check.
    bus.busController->SetCurrentNode(GridManager::GetNode(2, 3));
    for (int x = 0; x < 3; ++x) {
        const Node* old = GridManager::GetNode(x, 1);
        EXPECT_EQ(old->tileType, TileType::Empty);
        EXPECT_NE(old->tileObject, nullptr) << "the cell lost its tile";
    }
    EXPECT_EQ(bus.busController->currentTile, GridManager::GetNode(2, 3)->tileObject);
    // Going back works only if (1, 1) kept its tile, since the controller's current tile must
    // match the node's tileObject.
    bus.busController->SetCurrentNode(GridManager::GetNode(1, 1));
    EXPECT_EQ(bus.busController->currentTile, GridManager::GetNode(1, 1)->tileObject);
}

TEST_F(VeryLongBus, LeavingItsCellsNeverEmptiesAnotherBusCell) {
    ::VeryLongBus& bus = Place<::VeryLongBus>(VeryLongBusPrefab(), 1, 1, BusDirection::Horizontal);
    Bus& other = Place<ShortBus>(ShortBusPrefab(), 3, 3);
    GridManager::GetNode(2, 1)->SetCurrentBus(&other); // marked over by someone else
    // Letting go has to respect each node's currentBus. A blind clear of the three cells would
    // wipe the short bus's mark on (2, 1).
    bus.busController->SetCurrentNodeToNull();
    EXPECT_EQ(GridManager::GetNode(2, 1)->currentBus, &other);
    // The bus's own anchor must be emptied all the same, so a release that does nothing does not
    // pass.
    EXPECT_EQ(GridManager::GetNode(1, 1)->tileType, TileType::Empty);
}

} // namespace
