/*
 * Feeds hand-built layouts to LevelValidator::Check and compares the whole list of problems, so
 * the order and wording of the messages count as much as their presence. The built cases start
 * from one sound 4 x 6 lot and add faults to it, which means that a message can be traced to what
 * was added. Cells are claimed in build order, items before obstacles, tunnels and people areas,
 * and the first claimant is the one named in later conflicts. Layouts from the default folder are
 * then loaded and checked in the same way, and their seats are counted against their passengers
 * without the validator's help.
 */
#include "game/flow/LevelValidator.h"

#include "content/PeopleAreaPrefab.h"

#include "game/flow/LevelLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

// The defaults give a horizontal red bus. Passing {} as colors makes a bus with none, which
// differs from leaving the argument out. The position stays fractional, so tests can exercise the
// conversion to a cell.
ItemSpecs Bus(BusType type, glm::vec2 position, BusDirection direction = BusDirection::Horizontal,
              std::vector<ColorsEnum> colors = {ColorsEnum::Red}) {
    ItemSpecs item;
    item.busType = type;
    item.position = position;
    item.direction = direction;
    item.ColorList = std::move(colors);
    return item;
}

ObstacleSpecs Obstacle(glm::vec2 position) {
    ObstacleSpecs obstacle;
    obstacle.position = position;
    return obstacle;
}

// A 4 x 6 layout with one short red bus in a corner and its twelve passengers.
LevelData Layout() {
    LevelData level;
    level.graphWidth = 4;
    level.graphHeight = 6;
    // This bus is Items[0] and holds cell (0, 0), so the first bus a test adds is reported as
    // Items[1].
    level.Items.push_back(Bus(BusType::Short, {0, 0}));
    level.passangers.push_back({ColorsEnum::Red, 12});
    return level;
}

using Problems = std::vector<std::string>;

TEST(LevelValidator, LayoutThatBuildsAsWrittenHasNoProblems) {
    // The baseline for the tests below: if the plain layout had a problem of its own, their exact
    // lists would all be off.
    EXPECT_EQ(LevelValidator::Check(Layout()), Problems{});
}

TEST(LevelValidator, CellsOutsideTheGrid) {
    // Valid columns are 0 to 3 and rows 0 to 5. A horizontal long bus also takes the cell to its
    // right, and a very long one the cells on both sides, so the message names the cell that
    // sticks out and not the position as written: a very long bus at (0, 4) is reported for (-1,
    // 4).
    LevelData level = Layout();
    level.Items.push_back(Bus(BusType::Short, {4, 0}));    // column past the edge
    level.Items.push_back(Bus(BusType::Long, {3, 2}));     // right cell past the edge
    level.Items.push_back(Bus(BusType::VeryLong, {0, 4})); // left cell past the edge
    // Truncation goes towards zero, so -0.5 lands in column 0 and only the row is at fault.
    level.Obstacles.push_back(Obstacle({-0.5f, 7}));       // truncates to (0, 7)
    level.PeopleAreas.push_back({{1, -1}, ColorsEnum::Blue});
    level.queues.push_back({ColorsEnum::None, {0, 6}, QueueDirection::Left, {}});

    EXPECT_EQ(LevelValidator::Check(level),
              (Problems{"Items[1].position: cell (4, 0) is outside the 4 x 6 grid",
                        "Items[2].position: cell (4, 2) is outside the 4 x 6 grid",
                        "Items[3].position: cell (-1, 4) is outside the 4 x 6 grid",
                        "Obstacles[0].position: cell (0, 7) is outside the 4 x 6 grid",
                        "PeopleAreas[0].Position: cell (1, -1) is outside the 4 x 6 grid",
                        "queues[0].position: cell (0, 6) is outside the 4 x 6 grid"}));
}

TEST(LevelValidator, OverlappingItemsInBuildOrder) {
    LevelData level = Layout();
    // Truncates to (0, 0), so two different positions can still collide.
    level.Items.push_back(Bus(BusType::Short, {0.6f, 0.2f})); // same cell as Items[0]
    level.Items.push_back(Bus(BusType::Long, {1, 2}));        // takes (1, 2) and (2, 2)
    // The fallback makes this bus Items[3] the holder of (3, 1), which the obstacle and the people
    // area below then run into.
    level.Items.push_back(
        Bus(BusType::Long, {2, 1}, BusDirection::Vertical)); // upper cell (2, 2) holds a bus:
                                                             // laid horizontally on (2, 1), (3, 1)
    level.Items.push_back(Bus(BusType::VeryLong, {3, 2}));   // left cell (2, 2) is taken
    level.Obstacles.push_back(Obstacle({3, 1}));             // buses come first
    level.Spawners.push_back({{1, 2}, {ColorsEnum::Red}, BusDirection::Horizontal, BusType::Short});
    // The obstacle wanted the same cell and was refused, so the message still names Items[3] as
    // the holder.
    level.PeopleAreas.push_back({{3, 1}, ColorsEnum::Red});

    // Items[4] wants (2, 2), (3, 2) and (4, 2). It gets one message for each cell it can't have,
    // the one outside the grid ahead of the one already taken, and none for its free middle cell.
    EXPECT_EQ(LevelValidator::Check(level),
              (Problems{"Items[1].position: cell (0, 0) is already taken by Items[0]",
                        "Items[4].position: cell (4, 2) is outside the 4 x 6 grid",
                        "Items[4].position: cell (2, 2) is already taken by Items[2]",
                        "Obstacles[0].position: cell (3, 1) is already taken by Items[3]",
                        "Spawners[0].position: cell (1, 2) is already taken by Items[2]",
                        "PeopleAreas[0].Position: cell (3, 1) is already taken by Items[3]"}));
}

TEST(LevelValidator, VerticalBusesFallBackToHorizontalAsConstructionDoes) {
    LevelData level = Layout();
    // A vertical long bus needs the cell above it. Row 5 is the top row, so the bus is laid flat,
    // which isn't a problem in itself.
    level.Items.push_back(Bus(BusType::Long, {1, 5}, BusDirection::Vertical));     // top row: (1, 5), (2, 5)
    // A vertical very long bus needs the cells below and above. There is none below row 0, and
    // flat it just fits between Items[0] in column 0 and the edge.
    level.Items.push_back(Bus(BusType::VeryLong, {2, 0}, BusDirection::Vertical)); // bottom row: (1..3, 0)
    // This bus and the next block the cells below and to the left of (1, 2), so the last bus fits
    // neither way.
    level.Items.push_back(Bus(BusType::Short, {1, 1}));
    level.Items.push_back(Bus(BusType::Short, {0, 2}));
    level.Items.push_back(Bus(BusType::VeryLong, {1, 2}, BusDirection::Vertical)); // below is taken, left too

    // When both directions fail, the bus gets a single message about its surroundings instead of
    // one per cell.
    EXPECT_EQ(LevelValidator::Check(level),
              (Problems{"Items[5].position: no room for a very long bus around (1, 2), neither vertical nor "
                        "horizontal"}));
}

TEST(LevelValidator, UnknownBusTypesAndMissingColours) {
    LevelData level = Layout();
    // Square and DoubleShort are values of the enumeration, but no bus of either type can be
    // built.
    level.Items.push_back(Bus(BusType::Square, {2, 2}));
    level.Items.push_back(Bus(BusType::DoubleShort, {2, 3}));
    level.Items.push_back(Bus(BusType::Short, {1, 1}, BusDirection::Horizontal, {}));
    // A double-decker needs two colours or none at all: one alone leaves a deck undecided.
    level.Items.push_back(Bus(BusType::DoubleLong, {0, 3}, BusDirection::Horizontal, {ColorsEnum::Blue}));
    // An empty list is accepted for this type, so Items[5] doesn't appear among the expected
    // problems, while the empty list of the short bus Items[3] does.
    level.Items.push_back(Bus(BusType::DoubleLong, {0, 4}, BusDirection::Horizontal, {})); // Blue, Orange
    // A colour that is present but None is reported by its index in the list, unlike a list that
    // is empty.
    level.Items.push_back(Bus(BusType::Short, {3, 0}, BusDirection::Horizontal, {ColorsEnum::None}));

    EXPECT_EQ(
        LevelValidator::Check(level),
        (Problems{"Items[1].busType: unknown bus type Square: expected Short, Long, VeryLong or DoubleLong",
                  "Items[2].busType: unknown bus type DoubleShort: expected Short, Long, VeryLong or "
                  "DoubleLong",
                  "Items[3].ColorList: expected at least one colour, got none",
                  "Items[4].ColorList: expected two colours (lower deck, upper deck), got one",
                  "Items[6].ColorList[0]: expected a colour, got None"}));
}

TEST(LevelValidator, QueueHeadsThatCanNeverBeEntered) {
    LevelData level = Layout();
    // An obstacle never moves, so a queue whose head cell it holds is stuck for good.
    level.Obstacles.push_back(Obstacle({3, 5})); // the main queues' head cell
    // Stands on the head cell of queues[0] and must not be reported.
    level.Items.push_back(Bus(BusType::Short, {0, 3}));
    // The count of -2 is a fault of its own, apart from the head cell.
    level.queues.push_back({ColorsEnum::None, {0, 3}, QueueDirection::Left, {{ColorsEnum::Red, -2}}});

    EXPECT_EQ(
        LevelValidator::Check(level),
        (Problems{"passangers: the head cell (3, 5) of the main queues holds Obstacles[0] (Obstacle): its "
                  "passengers can never enter the grid",
                  "queues[0].passengers[0].count: expected zero or more, got -2"}))
        << "a bus on a head cell is fine: it boards the queue or is moved away";
}

TEST(LevelValidator, GridTooSmall) {
    LevelData level = Layout();
    // Both sizes are wrong at once and both must be reported. No cell message follows, although
    // the bus at (0, 0) has no row to stand on: pieces aren't placed on a grid that can't exist.
    level.graphWidth = 1;
    level.graphHeight = 0;
    EXPECT_EQ(LevelValidator::Check(level),
              (Problems{"graphWidth: expected at least 2 columns (the sidewalk needs two), got 1",
                        "graphHeight: expected at least 1 row, got 0"}));
}

TEST(LevelValidator, LayoutsPastTheLimitsAreReportedWithoutBeingReplayed) {
    // each would take gigabytes or minutes to replay cell by cell
    LevelData huge = Layout();
    // Each side alone is past the limit of 64. The bus and the passengers aren't mentioned, since
    // checking stops at the size.
    huge.graphWidth = 100000;
    huge.graphHeight = 100000;
    LevelData crowded = Layout();
    // Each count fits a 32-bit int, but their sum of 4000000000 doesn't. The total has to be added
    // up in a wider type to come out right in the third message.
    crowded.passangers = {{ColorsEnum::Red, 2000000000}, {ColorsEnum::Red, 2000000000}};
    LevelData far = Layout();
    // The message shows the raw coordinates, not a cell, because the range check on the position
    // comes first.
    far.Items.push_back(Bus(BusType::Short, {1e20f, 1}));

    EXPECT_EQ(LevelValidator::Check(huge), (Problems{"graphWidth: expected 1 to 64 columns, got 100000",
                                                     "graphHeight: expected 1 to 64 rows, got 100000"}));
    EXPECT_EQ(
        LevelValidator::Check(crowded),
        (Problems{"passangers[0].count: expected at most 10000 passengers, got 2000000000",
                  "passangers[1].count: expected at most 10000 passengers, got 2000000000",
                  "passangers: expected at most 10000 passengers in all queues together, got 4000000000"}));
    EXPECT_EQ(LevelValidator::Check(far),
              (Problems{"Items[1].position: expected coordinates from -1000 to 1000, got (1e+20, 1)"}));
}

TEST(LevelValidator, CellOfAPositionBeyondAnyGridStaysFarOutside) {
    // Converting a float to an int that can't hold it is undefined in C++, so the value has to be
    // limited first. It ends at a million, far outside any grid of at most 64 cells a side.
    EXPECT_EQ(CellOf({1e20f, -1e20f}), glm::ivec2(1000000, -1000000));
    // Truncated, not floored: -0.5 becomes 0 and 2.7 becomes 2.
    EXPECT_EQ(CellOf({-0.5f, 2.7f}), glm::ivec2(0, 2));
    // Only y is compared. What a NaN turns into is left open, as long as it doesn't spoil the
    // other coordinate.
    EXPECT_EQ(CellOf({std::nanf(""), 3.0f}).y, 3);
}

TEST(LevelValidator, ShippedLayoutsBuildAsWritten) {
    std::vector<std::filesystem::path> files = LevelLoader::ListLayouts(LevelLoader::DefaultFolder());
    // Without a minimum the loop would pass on an empty or misplaced folder.
    ASSERT_GE(files.size(), 5u);
    for (const std::filesystem::path& file : files) {
        std::string error;
        std::optional<LevelData> level = LevelLoader::LoadFile(file, &error);
        // Has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(level) << error;
        EXPECT_EQ(LevelValidator::Check(*level), Problems{}) << file;
    }
}

} // namespace

// Every bus a shipped layout places gets filled: as many passengers of each colour as seats of it, a
// static bus taking nobody and a double-decker half its seats of each of its two colours.
TEST(LevelValidator, ShippedLayoutsCarryThePassengersThatFillTheirBuses) {
    // Seats by bus type. A double-decker's 24 are the total of both decks.
    const std::map<BusType, int> capacity{
        {BusType::Short, 12}, {BusType::Long, 24}, {BusType::VeryLong, 36}, {BusType::DoubleLong, 24}};
    for (const LevelData& level : LevelLoader::LoadAll(LevelLoader::DefaultFolder())) {
        std::map<ColorsEnum, int> seats;
        std::map<ColorsEnum, int> passengers;
        for (const ItemSpecs& item : level.Items) {
            // Stops at a type missing from the table, so the at() calls below can't throw for it.
            ASSERT_TRUE(capacity.count(item.busType)) << level.name << ": a bus of no known size";
            if (item.BusLockType == BusLockType::Static) {
                continue;
            }
            // Handled apart from the other types: 24 seats become 12 for each of the two colours.
            if (item.busType == BusType::DoubleLong) {
                ASSERT_EQ(item.ColorList.size(), 2u) << level.name << ": a double-decker has two colours";
                seats[item.ColorList[0]] += capacity.at(item.busType) / 2;
                seats[item.ColorList[1]] += capacity.at(item.busType) / 2;
                continue;
            }
            seats[item.ColorList.at(0)] += capacity.at(item.busType);
        }
        for (const SpawnerSpecs& tunnel : level.Spawners) {
            // One colour in the list stands for one bus, so a tunnel with three colours adds 36
            // seats.
            for (ColorsEnum color : tunnel.colors) {
                seats[color] += capacity.at(BusType::Short); // a tunnel releases short buses
            }
        }
        for (const PassangerClass& entry : level.passangers) {
            passengers[entry.color] += entry.count;
        }
        for (const PeopleAreaSpecs& area : level.PeopleAreas) {
            // An area names only its colour; the size of its crowd is the same constant for all of
            // them.
            passengers[area.Color] += kPeopleAreaCrowd;
        }
        for (const QueueInfo& queue : level.queues) {
            for (const PassangerClass& entry : queue.passengers) {
                passengers[entry.color] += entry.count;
            }
        }
        // Comparing the maps also compares their keys: a colour with passengers but no bus fails,
        // and so does the reverse. The totals ignore the order in which passengers arrive.
        EXPECT_EQ(passengers, seats) << level.name;
        // Two empty maps would be equal as well, so at least one colour must have seats.
        EXPECT_GE(seats.size(), 1u) << level.name;
    }
}

namespace {

// One fault, expressed as a change to a sound layout, with the full list of problems it must
// cause.
struct PieceProblem {
    const char* name;
    std::function<void(LevelData&)> add; // puts the piece on the 4 x 6 test lot
    Problems expected;
};

void PrintTo(const PieceProblem& c, std::ostream* os) {
    *os << c.name;
}

class LevelValidatorPiece : public ::testing::TestWithParam<PieceProblem> {};

TEST_P(LevelValidatorPiece, NamesWhatThePieceNeeds) {
    // A fresh layout for each case, so no fault carries over to the next.
    LevelData level = Layout();
    GetParam().add(level);
    EXPECT_EQ(LevelValidator::Check(level), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelValidatorPiece,
    ::testing::Values(
        PieceProblem{
            "TunnelFacingTheEdge",
            [](LevelData& level) {
                // A vertical tunnel opens towards the row below it, so from (2, 0) the cell in
                // front is (2, -1).
                level.Spawners.push_back({{2, 0}, {ColorsEnum::Red}, BusDirection::Vertical, BusType::Short});
            },
            {"Spawners[0].direction: the cell in front of the tunnel, (2, -1), is outside the grid: its "
             "buses can leave only by a drag"}},
        PieceProblem{"TunnelWithAnUnknownDirection",
                     [](LevelData& level) {
                         // The cast produces a value with no enumerator, as a bad number in a
                         // layout could. No cell in front can be worked out for it, and the
                         // direction is the single problem reported.
                         level.Spawners.push_back(
                             {{2, 2}, {ColorsEnum::Red}, static_cast<BusDirection>(7), BusType::Short});
                     },
                     {"Spawners[0].direction: expected Horizontal or Vertical, got 7"}},
        PieceProblem{
            "TunnelWithoutColours",
            [](LevelData& level) {
                // An empty list is one problem for the whole tunnel. In the second tunnel the
                // first colour is fine, so the message points at colors[1].
                level.Spawners.push_back({{2, 2}, {}, BusDirection::Horizontal, BusType::Short});
                level.Spawners.push_back(
                    {{2, 3}, {ColorsEnum::Red, ColorsEnum::None}, BusDirection::Horizontal, BusType::Short});
            },
            {"Spawners[0].colors: expected at least one colour, got none: the tunnel would only shrink "
             "away",
             "Spawners[1].colors[1]: expected a colour, got None"}},
        PieceProblem{"ObstacleLookBeyondTheLooks",
                     [](LevelData& level) {
                         level.Obstacles.push_back({{2, 2}, true, 4});
                         level.Obstacles.push_back({{2, 3}, false, -1});
                         // 3 is the last valid look, so this obstacle must draw no message.
                         level.Obstacles.push_back({{2, 4}, false, 3});
                     },
                     {"Obstacles[0].obstacleId: expected a look from 0 to 3, got 4",
                      "Obstacles[1].obstacleId: expected a look from 0 to 3, got -1"}},
        PieceProblem{"CrowdWithoutAColour",
                     [](LevelData& level) {
                         level.PeopleAreas.push_back({{2, 2}, ColorsEnum::None});
                     },
                     {"PeopleAreas[0].Color: expected a colour, got None: no bus would ever take its crowd"}},
        PieceProblem{"PieceOnABusCell",
                     [](LevelData& level) {
                         // Becomes Items[1] and claims (2, 3) before the tunnel is considered,
                         // whatever order the pieces are added in here.
                         level.Items.push_back(Bus(BusType::Short, {2, 3}));
                         level.Spawners.push_back(
                             {{2, 3}, {ColorsEnum::Red}, BusDirection::Horizontal, BusType::Short});
                     },
                     {"Spawners[0].position: cell (2, 3) is already taken by Items[1]"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
