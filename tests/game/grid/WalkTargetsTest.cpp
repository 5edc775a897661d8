#include "content/PlaySession.h"
#include "game/buses/Bus.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/passengers/Passanger.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/Spline.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::BusItem;
using testing_support::PeopleEntry;

// Cells as "x,y" strings, in order.
std::vector<std::string> Cells(const std::vector<Node*>& nodes) {
    std::vector<std::string> cells;
    for (const Node* node : nodes) {
        cells.push_back(std::to_string(node->Position.x) + "," + std::to_string(node->Position.y));
    }
    return cells;
}

// A session on the lot with one red passenger in line, who never gets to walk: the tests ask the grid
// where it could go. The head cell of the main queues is the last cell, (width - 1, height - 1).
class GridManagerWalkTargets : public ::testing::Test {
protected:
    void Build(int width, int height, const std::vector<std::string>& items) {
        session.Build(testing_support::TestLayout(width, height, items, {PeopleEntry("Red", 1)}));
        QueueManager& queues = *session.scene().queueManager;
        queues.StopCoroutine(); // the one-off dispatch pass must not send the passenger away
        passenger = queues.splinesList[0]->passangerQueue.front();
    }
    Node& Head() { return *GridManager::GetLastNode(); }
    static Bus& BusOn(int x, int y) { return *GridManager::GetNode(x, y)->currentBus; }
    // The passenger's own rule for buses, as its queue hands it to the grid.
    auto Suits() const {
        return [this](Bus& bus) { return passenger->IsSuitableBus(bus); };
    }

    PlaySession session;
    Passanger* passenger = nullptr;
};

TEST_F(GridManagerWalkTargets, EveryCellOfASuitableBusFarthestFirst) {
    // A long red bus gives both its cells; a locked and a muddy red bus count; a blue one does not.
    Build(4, 4,
          {BusItem(0, 0, "Red", "Long"), BusItem(3, 0, "Red", "Short", "Horizontal", "Lock"),
           BusItem(0, 2, "Red", "Short", "Horizontal", "Mud"), BusItem(2, 2, "Blue")});
    EXPECT_EQ(Cells(GridManager::GetTarget(Suits(), Head())),
              (std::vector<std::string>{"0,0", "1,0", "3,0", "0,2"}));
}

TEST_F(GridManagerWalkTargets, FullDraggedAndTunnelBusesAreNoTargets) {
    Build(4, 4, {BusItem(0, 0, "Red"), BusItem(1, 0, "Red"), BusItem(2, 0, "Red"), BusItem(3, 0, "Red")});
    BusOn(0, 0).numberOfPassanger = BusOn(0, 0).MaxPassengerCount;
    BusOn(1, 0).isSelected = true;
    BusOn(2, 0).IsInsideTunnel = true;
    EXPECT_EQ(Cells(GridManager::GetTarget(Suits(), Head())), (std::vector<std::string>{"3,0"}));
}

TEST_F(GridManagerWalkTargets, ABusOnTheHeadCellMustStandAsTheQueueComes) {
    struct Case {
        QueueDirection queue;
        const char* bus;
        bool boards;
    };
    for (const Case& c :
         {Case{QueueDirection::None, "Horizontal", true}, Case{QueueDirection::None, "Vertical", false},
          Case{QueueDirection::Left, "Horizontal", false}, Case{QueueDirection::Left, "Vertical", true},
          Case{QueueDirection::Right, "Vertical", true}, Case{QueueDirection::Top, "Horizontal", true},
          Case{QueueDirection::Down, "Vertical", false}}) {
        Build(3, 3, {BusItem(2, 2, "Red", "Short", c.bus)});
        Head().QueueDirection = c.queue;
        const auto walk = GridManager::CanHaveTargetLastTile(Suits(), Head());
        ASSERT_EQ(walk.has_value(), c.boards) << EnumName(c.queue) << " with a " << c.bus << " bus";
        if (walk) {
            EXPECT_EQ(Cells(*walk), (std::vector<std::string>{"2,2"}));
        }
    }
}

TEST_F(GridManagerWalkTargets, TheWalkStartsOnTheHeadCellAndEndsOnTheNearestReachableBusCell) {
    // From the head (2, 3): (0, 3) is two columns away (11 units), (2, 1) two rows away (12 units).
    Build(3, 4, {BusItem(0, 3, "Red", "Short", "Vertical"), BusItem(2, 1, "Red")});
    const auto walk = GridManager::MakePath(Suits(), Head());
    ASSERT_TRUE(walk.has_value());
    ASSERT_FALSE(walk->empty());
    EXPECT_EQ(Cells(*walk).front(), "2,3");
    EXPECT_EQ(Cells(*walk).back(), "0,3");

    // Moved to exactly the same distance, the cell in the lower row wins.
    GridManager::GetNode(0, 3)->worldPosition = Head().worldPosition - glm::vec3(12.0f, 0.0f, 0.0f);
    EXPECT_EQ(Cells(*GridManager::MakePath(Suits(), Head())).back(), "2,1");
}

TEST_F(GridManagerWalkTargets, AHorizontalBusIsNotBoardedFromItsEnds) {
    // Free cells only to the left and right of the red bus; above and below stand other buses.
    Build(3, 4, {BusItem(1, 1, "Red"), BusItem(1, 0, "Blue"), BusItem(1, 2, "Blue")});
    const auto walk = GridManager::MakePath(Suits(), Head());
    ASSERT_TRUE(walk.has_value());
    EXPECT_TRUE(walk->empty());
}

TEST_F(GridManagerWalkTargets, ATakenHeadCellGivesNoWalkAtAll) {
    Build(3, 4, {BusItem(2, 3, "Blue"), BusItem(0, 0, "Red")});
    EXPECT_FALSE(GridManager::MakePath(Suits(), Head()).has_value());
}

TEST_F(GridManagerWalkTargets, TheHeadsWalkIsTheHeadCellsBusElseTheWalkToTheNearestReachableBus) {
    struct Case {
        const char* what;
        int width;
        int height;
        std::vector<std::string> items;
        const char* lastCell; // null: no walk
    };
    const std::vector<Case> cases{
        {"a bus on the head cell", 3, 3, {BusItem(2, 2, "Red")}, "2,2"},
        {"the nearer of two", 3, 4, {BusItem(0, 3, "Red", "Short", "Vertical"), BusItem(2, 1, "Red")}, "0,3"},
        // the bus beside the head is entered only from below, where a blue bus stands
        {"the nearest boxed in",
         3,
         4,
         {BusItem(1, 3, "Red"), BusItem(1, 2, "Blue"), BusItem(0, 0, "Red")},
         "0,0"},
        {"none reachable",
         3,
         4,
         {BusItem(1, 1, "Red"), BusItem(1, 0, "Blue"), BusItem(1, 2, "Blue")},
         nullptr},
        {"a taken head cell", 3, 4, {BusItem(2, 3, "Blue"), BusItem(0, 0, "Red")}, nullptr},
    };
    std::vector<Node*> walk{GridManager::GetNode(0, 0)}; // whatever it held before is replaced
    for (const Case& c : cases) {
        Build(c.width, c.height, c.items);
        const bool found = GridManager::FindWalk(Suits(), Head(), walk);
        ASSERT_EQ(found, c.lastCell != nullptr) << c.what;
        if (!found) {
            continue;
        }
        EXPECT_EQ(Cells(walk).back(), c.lastCell) << c.what;
        const auto expected =
            GridManager::CanHaveTargetLastTile(Suits(), Head())
                .value_or(GridManager::MakePath(Suits(), Head()).value_or(std::vector<Node*>{}));
        EXPECT_EQ(walk, expected) << c.what << ": the same walk as the two steps give";
    }
}

} // namespace
