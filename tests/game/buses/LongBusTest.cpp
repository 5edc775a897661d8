/*
 * Places a two-cell bus on a small grid, lets it go with a list of touched tiles, and reads the
 * nodes back to see which cells it claimed. Rows of LongDrop feed one parameterised test: the
 * other buses are placed first, then the long bus on (1, 1), which is moved to its release point
 * and dropped. The plain tests after the table cover where the bus stands, its collider and how it
 * gives up old cells. The grid is reached through static GridManager calls, so buses and checks
 * share one grid.
 */
#include "game/buses/LongBus.h"

#include "engine/physics/BoxCollider.h"
#include "game/buses/ShortBus.h"
#include "tests/game/buses/BusFixture.h"

namespace {

struct LongDrop {
    const char* name;
    BusDirection direction;             // the bus stands on (1, 1) and the next cell along it
    std::vector<glm::ivec2> otherBuses; // cells holding a short bus
    glm::vec3 releasedAt;
    std::vector<glm::ivec2> touched;
    // The anchor is the cell of the pair with the lower coordinate: a horizontal bus anchored at
    // (1, 3) also covers (2, 3), a vertical one at (3, 1) also covers (3, 2).
    glm::ivec2 expected; // the anchor after the drop
};

// gtest finds this overload by argument type and prints the case's name on failure; without it the
// message would show the struct as raw bytes.
void PrintTo(const LongDrop& drop, std::ostream* os) {
    *os << drop.name;
}

class LongBusDrop : public BusFixture, public testing::WithParamInterface<LongDrop> {};

TEST_P(LongBusDrop, ChoosesItsCells) {
    const LongDrop& drop = GetParam();
    for (glm::ivec2 cell : drop.otherBuses) {
        Place<ShortBus>(ShortBusPrefab(), cell.x, cell.y);
    }
    ::LongBus& bus = Place<::LongBus>(LongBusPrefab(), 1, 1, drop.direction);
    // Moves the transform alone, so the grid still has the bus on its first two cells when the
    // drop begins; cases that find no place fall back to that pair.
    bus.transform().SetPosition(drop.releasedAt);
    std::vector<Tile*> touched;
    for (glm::ivec2 cell : drop.touched) {
        touched.push_back(TileAt(cell.x, cell.y));
    }

    bus.SetObjectTileAfterDropped(touched);

    const glm::ivec2 along = drop.direction == BusDirection::Horizontal ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
    const glm::ivec2 next = drop.expected + along;
    EXPECT_EQ(Cell(bus.GetCurrentNode()), Cell(GridManager::GetNode(drop.expected.x, drop.expected.y)));
    EXPECT_EQ(GridManager::GetNode(drop.expected.x, drop.expected.y)->currentBus, &bus);
    ASSERT_NE(GridManager::GetNode(next.x, next.y), nullptr);
    EXPECT_EQ(GridManager::GetNode(next.x, next.y)->currentBus, &bus);
    // Counting over the whole grid catches a claim left behind. Going from (1, 1)-(2, 1) to (2,
    // 1)-(3, 1), a forgotten (1, 1) would make it 3, though both expected cells look right.
    int covered = 0;
    for (int x = 0; x < GridManager::gridWidth(); ++x) {
        for (int y = 0; y < GridManager::gridHeight(); ++y) {
            covered += GridManager::GetNode(x, y)->currentBus == &bus ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 2);
}

const glm::vec3 kOwn = BusFixture::World(1, 1);

// Tiles across the bus's direction need room beside the lower one: (3, 2) and (3, 3) would need
// (4, 2), off the 4 x 4 grid, so the bus stays on (1, 1). With no tile the nearest free pair wins:
// released over (3, 3) with that cell taken, and with cells 5.5 apart in x and 6 in z, the pair
// from (2, 2) is about 6.6 away and the one from (1, 3) 8.25, so (2, 2) is chosen.
INSTANTIATE_TEST_SUITE_P(
    LongBus, LongBusDrop,
    testing::Values(
        LongDrop{
            "TwoFreeTilesInARowTakeTheLeftOne", BusDirection::Horizontal, {}, kOwn, {{2, 3}, {1, 3}}, {1, 3}},
        LongDrop{"TwoFreeTilesInAColumnTakeTheLowerOne",
                 BusDirection::Vertical,
                 {},
                 kOwn,
                 {{3, 2}, {3, 1}},
                 {3, 1}},
        LongDrop{"ItsOwnCellAndAFreeOne", BusDirection::Horizontal, {}, kOwn, {{2, 1}, {3, 1}}, {2, 1}},
        LongDrop{"OneOfTwoUnderAnotherBusKeepsTheOldCells",
                 BusDirection::Horizontal,
                 {{3, 2}},
                 kOwn,
                 {{2, 2}, {3, 2}},
                 {1, 1}},
        LongDrop{"AcrossItsDirectionWithRoomAlongIt",
                 BusDirection::Horizontal,
                 {},
                 kOwn,
                 {{0, 3}, {0, 2}},
                 {0, 2}},
        LongDrop{"AcrossItsDirectionAtTheEdgeKeepsTheOldCells",
                 BusDirection::Horizontal,
                 {},
                 kOwn,
                 {{3, 2}, {3, 3}},
                 {1, 1}},
        LongDrop{"AcrossItsDirectionOntoAnotherBusKeepsTheOldCells",
                 BusDirection::Horizontal,
                 {{1, 2}},
                 kOwn,
                 {{0, 2}, {0, 3}},
                 {1, 1}},
        LongDrop{"TheSameTileTwice", BusDirection::Horizontal, {}, kOwn, {{0, 3}, {0, 3}}, {0, 3}},
        LongDrop{"OneTileGoesToTheNearestPlace",
                 BusDirection::Horizontal,
                 {},
                 BusFixture::World(3, 3),
                 {{3, 3}},
                 {2, 3}},
        // a place is measured from the middle of its two cells
        LongDrop{"ThreeTilesTheNearestPairOfCells",
                 BusDirection::Horizontal,
                 {},
                 {3.5f, 0.0f, 12.5f},
                 {{0, 2}, {1, 2}, {2, 2}},
                 {0, 2}},
        LongDrop{"ThreeTilesAlongYTheNearestPairOfCells",
                 BusDirection::Vertical,
                 {},
                 {16.0f, 0.0f, 11.0f},
                 {{2, 1}, {3, 1}, {3, 2}},
                 {3, 1}},
        // over cell (1, 2): the pairs from (0, 2) and from (1, 2) are equally near, the one scanned later
        // wins
        LongDrop{"ThreeTilesOnATieTheLaterCellWins",
                 BusDirection::Horizontal,
                 {},
                 {5.5f, 0.0f, 12.0f},
                 {{0, 2}, {1, 2}, {2, 2}},
                 {1, 2}},
        LongDrop{"ThreeTilesOnATieAlongYTheLaterRowWins",
                 BusDirection::Horizontal,
                 {},
                 {8.25f, 0.0f, 9.0f},
                 {{1, 1}, {1, 2}, {2, 2}},
                 {1, 2}},
        LongDrop{"NoTileNeverOntoAnotherBusNorOffTheGrid",
                 BusDirection::Horizontal,
                 {{3, 3}},
                 BusFixture::World(3, 3),
                 {},
                 {2, 2}}),
    [](const testing::TestParamInfo<LongDrop>& info) { return std::string(info.param.name); });

// Inside this namespace the plain name now means this fixture, so the tests write ::LongBus for
// the game's class.
class LongBus : public BusFixture {};

TEST_F(LongBus, StandsOverTheMiddleOfItsTwoCells) {
    ::LongBus& vertical = Place<::LongBus>(LongBusPrefab(), 0, 1, BusDirection::Vertical);
    const glm::vec3 middle = (World(0, 1) + World(0, 2)) * 0.5f;
    EXPECT_FLOAT_EQ(vertical.transform().position().x, middle.x);
    EXPECT_FLOAT_EQ(vertical.transform().position().z, middle.z);
    EXPECT_FLOAT_EQ(vertical.transform().localEulerAngles().y, 180.0f);

    ::LongBus& horizontal = Place<::LongBus>(LongBusPrefab(), 2, 3, BusDirection::Horizontal);
    EXPECT_FLOAT_EQ(horizontal.transform().position().x, (World(2, 3).x + World(3, 3).x) / 2);
    EXPECT_FLOAT_EQ(horizontal.transform().localEulerAngles().y, 90.0f);
}

TEST_F(LongBus, ParkedColliderFollowsTheDirection) {
    ::LongBus& bus = Place<::LongBus>(LongBusPrefab(), 0, 1, BusDirection::Vertical);
    EXPECT_EQ(bus.busController->boxCollider->size, glm::vec3(5.0f, 2.0f, 11.75f));
    EXPECT_EQ(bus.busController->boxCollider->center, glm::vec3(0.0f, 1.0f, 0.0f));
    // Sets up the same bus again, so the collider has to be rewritten when the direction changes
    // and not just at the first placement.
    bus.SetItem(1, 3, {ColorsEnum::Red}, BusDirection::Horizontal, BusLockType::None);
    EXPECT_EQ(bus.busController->boxCollider->size, glm::vec3(5.27f, 2.0f, 10.49f));
    EXPECT_EQ(bus.busController->boxCollider->center, glm::vec3(-0.64f, 1.0f, 0.0f));
}

TEST_F(LongBus, PlacedAgainItLeavesItsOldCells) {
    ::LongBus& bus = Place<::LongBus>(LongBusPrefab(), 0, 0, BusDirection::Horizontal);
    bus.busController->SetCurrentNode(GridManager::GetNode(2, 2));
    // The call passes the new anchor alone; the bus itself has to free both old cells and claim
    // (3, 2) as its second.
    EXPECT_EQ(GridManager::GetNode(0, 0)->tileType, TileType::Empty);
    EXPECT_EQ(GridManager::GetNode(1, 0)->tileType, TileType::Empty);
    EXPECT_EQ(GridManager::GetNode(2, 2)->currentBus, &bus);
    EXPECT_EQ(GridManager::GetNode(3, 2)->currentBus, &bus);
    bus.busController->SetCurrentNodeToNull();
    EXPECT_EQ(GridManager::GetNode(2, 2)->tileType, TileType::Empty);
    EXPECT_EQ(GridManager::GetNode(3, 2)->tileType, TileType::Empty);
    // Despite the method's name, the bus still reports its last node after giving up its cells;
    // what was cleared is the grid's side.
    EXPECT_EQ(Cell(bus.GetCurrentNode()), "(2,2)");
}

} // namespace
