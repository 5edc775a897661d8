/*
 * Drops a one-cell bus on a grid and checks which cell it claims for a given release point and
 * list of touched tiles. The ShortDrop rows run through one parameterised test, which places the
 * other buses, then the bus on (1, 1), moves it and drops it. Separate tests on the same fixture
 * cover a full grid, the passenger limit and the snap onto a cell.
 */
#include "game/buses/ShortBus.h"

#include "tests/game/buses/BusFixture.h"

namespace {

struct ShortDrop {
    const char* name;
    std::vector<glm::ivec2> otherBuses; // cells holding another short bus
    glm::vec3 releasedAt;               // where the bus is when it is let go
    std::vector<glm::ivec2> touched;    // the touched-tile list, in order
    glm::ivec2 expected;                // the anchor after the drop
};

void PrintTo(const ShortDrop& drop, std::ostream* os) {
    *os << drop.name;
}

// A short bus on cell (1, 1) of a 4 x 4 grid, dropped with a touched-tile list.
class ShortBusDrop : public BusFixture, public testing::WithParamInterface<ShortDrop> {};

TEST_P(ShortBusDrop, ChoosesItsCell) {
    const ShortDrop& drop = GetParam();
    // Kept in the order of otherBuses, so the loop at the end can match bus and cell by index.
    std::vector<Bus*> others;
    for (glm::ivec2 cell : drop.otherBuses) {
        others.push_back(&Place<::ShortBus>(ShortBusPrefab(), cell.x, cell.y));
    }
    ::ShortBus& bus = Place<::ShortBus>(ShortBusPrefab(), 1, 1);
    bus.transform().SetPosition(drop.releasedAt);
    std::vector<Tile*> touched;
    for (glm::ivec2 cell : drop.touched) {
        touched.push_back(TileAt(cell.x, cell.y));
    }

    bus.SetObjectTileAfterDropped(touched);

    const Node* expected = GridManager::GetNode(drop.expected.x, drop.expected.y);
    EXPECT_EQ(Cell(bus.GetCurrentNode()), Cell(expected));
    EXPECT_EQ(expected->currentBus, &bus);
    EXPECT_EQ(expected->tileType, TileType::Bus);
    // Skipped when the bus is expected to stay, since (1, 1) then has to read as Bus.
    if (drop.expected != glm::ivec2(1, 1)) {
        EXPECT_EQ(GridManager::GetNode(1, 1)->tileType, TileType::Empty);
    }
    for (size_t i = 0; i < others.size(); ++i) {
        EXPECT_EQ(GridManager::GetNode(drop.otherBuses[i].x, drop.otherBuses[i].y)->currentBus, others[i]);
    }
}

const glm::vec3 kOwn = BusFixture::World(1, 1);
// Halfway between two neighbouring cells, so the distances tie and the order of the touched list
// decides.
const glm::vec3 kBetween = (BusFixture::World(1, 1) + BusFixture::World(2, 1)) * 0.5f;

// A single touched tile under another bus sends the bus to the nearest empty cell, while several
// tiles with none free leave it where it was. With cells 5.5 apart in x and 6 in z, a release over
// the taken (2, 1) finds (3, 1) 5.5 away and (2, 2) 6 away; its own (1, 1) is as near as (3, 1)
// but does not count as empty.
INSTANTIATE_TEST_SUITE_P(
    ShortBus, ShortBusDrop,
    testing::Values(
        ShortDrop{"NoTileGoesToTheNearestEmptyCellFarAway", {}, BusFixture::World(3, 3), {}, {3, 3}},
        // (0, 1) and (2, 1) are equally near; the first one scanned wins, and its own cell never does
        ShortDrop{"NoTileNeverStaysOnItsOwnCell", {}, kOwn, {}, {0, 1}},
        ShortDrop{"OneFreeTileIsTaken", {}, BusFixture::World(2, 3), {{2, 3}}, {2, 3}},
        ShortDrop{"OneTileOfItsOwnKeepsIt", {}, kOwn, {{1, 1}}, {1, 1}},
        ShortDrop{"OneTileUnderAnotherBusGoesToTheNearestEmptyCell",
                  {{2, 1}},
                  BusFixture::World(2, 1),
                  {{2, 1}},
                  {3, 1}},
        ShortDrop{
            "SeveralTilesTheNearerFreeOneWins", {}, kOwn + glm::vec3(3.0f, 0, 0), {{1, 1}, {2, 1}}, {2, 1}},
        ShortDrop{"SeveralTilesOnATieTheFirstTouchedWins", {}, kBetween, {{2, 1}, {1, 1}}, {2, 1}},
        ShortDrop{"SeveralTilesOnATieTheFirstTouchedWinsEitherWay", {}, kBetween, {{1, 1}, {2, 1}}, {1, 1}},
        ShortDrop{
            "SeveralTilesOnlyTheFreeOneCounts", {{2, 1}}, BusFixture::World(2, 1), {{2, 1}, {2, 2}}, {2, 2}},
        ShortDrop{"SeveralTilesNoneFreeKeepsItsCell",
                  {{2, 1}, {2, 2}},
                  BusFixture::World(2, 2),
                  {{2, 1}, {2, 2}},
                  {1, 1}}),
    [](const testing::TestParamInfo<ShortDrop>& info) { return std::string(info.param.name); });

class ShortBus : public BusFixture {};

TEST_F(ShortBus, WithNoEmptyCellAnywhereItKeepsItsCell) {
    // The small grid has to be there before the buses are placed; its two cells are then both
    // taken, and the search for an empty one finds nothing.
    MakeGrid(2, 1);
    Bus& other = Place<::ShortBus>(ShortBusPrefab(), 1, 0);
    ::ShortBus& bus = Place<::ShortBus>(ShortBusPrefab(), 0, 0);

    bus.SetObjectTileAfterDropped({});

    EXPECT_EQ(Cell(bus.GetCurrentNode()), "(0,0)");
    EXPECT_EQ(GridManager::GetNode(0, 0)->currentBus, &bus);
    EXPECT_EQ(GridManager::GetNode(1, 0)->currentBus, &other);
}

TEST_F(ShortBus, FullAtTwelveSentWhateverItsCapacity) {
    ::ShortBus& bus = Place<::ShortBus>(ShortBusPrefab(), 0, 0);
    // A capacity above twelve shows that it plays no part: the bus is not full at 11 and full at
    // 12, with 20 set here.
    bus.MaxPassengerCount = 20;
    for (int sent = 0; sent < 11; ++sent) {
        bus.IncreaseNumberOfPassanger();
    }
    EXPECT_FALSE(bus.IsItemFull());
    bus.IncreaseNumberOfPassanger();
    EXPECT_TRUE(bus.IsItemFull());
}

TEST_F(ShortBus, SnapsOverItsCellKeepingItsHeight) {
    ::ShortBus& bus = Place<::ShortBus>(ShortBusPrefab(), 0, 0);
    bus.transform().SetPosition({7.0f, 0.25f, 9.0f});
    bus.SetObjectPosition(GridManager::GetNode(2, 3));
    const glm::vec3 expected = World(2, 3) + glm::vec3(0.0f, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(bus.transform().position().x, expected.x);
    EXPECT_FLOAT_EQ(bus.transform().position().y, expected.y);
    EXPECT_FLOAT_EQ(bus.transform().position().z, expected.z);
}

} // namespace
