#include "content/PlaySession.h"
#include "game/buses/Bus.h"
#include "game/flow/ExitRoad.h"
#include "game/flow/LevelManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A lot of the width and height with short red buses on the cells, and nobody in line.
LevelData Lot(int width, int height, const std::vector<glm::ivec2>& buses) {
    std::vector<std::string> items;
    for (const glm::ivec2 cell : buses) {
        items.push_back(testing_support::BusItem(cell.x, cell.y, "Red"));
    }
    return testing_support::TestLayout(width, height, items);
}

// The cells of the drive-off path of the bus on (i, j), as "x,y" strings.
std::vector<std::string> PathOf(const LevelManager& levels, int i, int j) {
    std::vector<std::string> cells;
    for (const Node* node : levels.DriveOffPath(*GridManager::GetNode(i, j)->currentBus, i, j)) {
        cells.push_back(std::to_string(node->Position.x) + "," + std::to_string(node->Position.y));
    }
    return cells;
}

struct RowZeroCase {
    int width;
    int column;
    std::vector<std::string> path;
};

TEST(DriveOff, RowZeroDrivesStraightOffButTheMiddleBusesStepAside) {
    for (const RowZeroCase& c : {RowZeroCase{5, 0, {}}, RowZeroCase{5, 1, {}}, RowZeroCase{5, 2, {"1,0"}},
                                 RowZeroCase{5, 4, {}}, RowZeroCase{4, 0, {}}, RowZeroCase{4, 1, {"0,0"}},
                                 RowZeroCase{4, 2, {"3,0"}}, RowZeroCase{4, 3, {}}}) {
        PlaySession session;
        session.Build(Lot(c.width, 3, {{c.column, 0}}));
        EXPECT_EQ(PathOf(*session.scene().levelManager, c.column, 0), c.path)
            << "width " << c.width << ", column " << c.column;
    }
}

TEST(DriveOff, HigherRowsTakeTheWayDownOrDriveStraightOff) {
    PlaySession session;
    // Column 1 is free below row 2; every way down from (3, 2) is shut by the buses of row 1.
    session.Build(Lot(5, 3, {{1, 2}, {3, 2}, {0, 1}, {2, 1}, {3, 1}, {4, 1}}));
    const LevelManager& levels = *session.scene().levelManager;
    const std::vector<std::string> down = PathOf(levels, 1, 2);
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down.back(), "1,0");
    EXPECT_TRUE(PathOf(levels, 3, 2).empty()) << "no way down: straight off from where it stands";
}

TEST(DriveOff, BusesLeaveRowByRowWithPausesBetweenBusesAndRows) {
    PlaySession session;
    // Row 0 has two buses, row 1 none, row 2 one.
    session.Build(Lot(4, 3, {{0, 0}, {3, 0}, {2, 2}}));
    std::map<const Bus*, glm::ivec2> cellOf;
    for (const glm::ivec2 cell : {glm::ivec2{0, 0}, glm::ivec2{3, 0}, glm::ivec2{2, 2}}) {
        cellOf[GridManager::GetNode(cell.x, cell.y)->currentBus] = cell;
    }
    LevelManager& levels = *session.scene().levelManager;
    const float start = session.Time();
    levels.StartRoutine(levels.LevelCompletedCarEffect());
    std::map<const Bus*, float> leftAt;
    while (leftAt.size() < cellOf.size() && session.Time() < start + 5.0f) {
        session.Frames(1);
        for (const auto& [bus, cell] : cellOf) {
            if (!bus->canExitMove && !leftAt.contains(bus)) {
                leftAt[bus] = session.Time() - start;
            }
        }
    }
    ASSERT_EQ(leftAt.size(), 3u);
    const float frame = 1.5f / 60.0f;
    for (const auto& [bus, cell] : cellOf) {
        // 1 s, then 0.2 s per bus of row 0 and 0.4 s after it; row 1 has no bus and costs nothing
        const float expected = cell == glm::ivec2{0, 0} ? 1.0f : cell == glm::ivec2{3, 0} ? 1.2f : 1.4f;
        EXPECT_NEAR(leftAt[bus], expected, frame) << "bus on " << cell.x << "," << cell.y;
    }
    session.Wait(3.0f);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(GridManager::GetNode(x, y)->currentBus, nullptr) << "every bus has left the lot";
        }
    }
}

// Won buses leave by the road below the lot, towards the toll gate's side, never over the verge's park.
TEST(DriveOff, BusesLeaveAlongTheRoadBelowTheLot) {
    PlaySession session;
    session.Build(Lot(4, 3, {{1, 0}, {2, 2}}));
    const std::vector<Bus*> buses{GridManager::GetNode(1, 0)->currentBus,
                                  GridManager::GetNode(2, 2)->currentBus};
    LevelManager& levels = *session.scene().levelManager;
    ASSERT_NE(levels.CurrentExitRoad, nullptr);
    ASSERT_NE(levels.CurrentExitRoad->lane, nullptr);
    const glm::vec3 lane = levels.CurrentExitRoad->lane->position();
    EXPECT_LT(lane.z, GridManager::GetNode(0, 0)->worldPosition.z - 3.0f); // below the lot's edge
    levels.StartRoutine(levels.LevelCompletedCarEffect());
    float lowest = lane.z;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        session.Frames(1);
        for (const Bus* bus : buses) {
            lowest = std::min(lowest, bus->transform().position().z);
        }
    }
    EXPECT_GT(lowest, lane.z - 0.5f);
    for (const Bus* bus : buses) {
        EXPECT_NEAR(bus->transform().position().z, lane.z, 1e-3f);
        EXPECT_NEAR(bus->transform().position().y, lane.y, 1e-3f);
        EXPECT_LT(bus->transform().position().x, -60.0f); // far beyond the screen's left edge
    }
}

} // namespace
