// Scenario tests of the people area: a crowd on one cell comes out to a bus of its colour that the
// player puts down beside it.

#include "game/passengers/PeopleArea.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/buses/Bus.h"
#include "game/passengers/PassengerOld.h"
#include "game/passengers/QueueManager.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::BusItem;
using testing_support::HeadlessGame;

// A 4 x 5 lot with a red crowd on (1, 2), the buses, and the main queues' passengers.
LevelData CrowdLayout(const std::vector<std::string>& items,
                      const std::vector<std::string>& passengers = {}) {
    // The extra text begins with a comma because it continues a JSON object that already has
    // fields.
    return testing_support::TestLayout(4, 5, items, passengers,
                                       R"(, "PeopleAreas": [{"Position": [1, 2], "Color": "Red"}])");
}

PeopleArea& TheArea(HeadlessGame& game) {
    // The search result is dereferenced unchecked, so a layout with a people area must have been
    // built first.
    return *game.runtime().scene().FindObjectOfType<PeopleArea>();
}

// Presses the bus on the cell and lets it go where it stands.
void PutDownAgain(HeadlessGame& game, glm::ivec2 cell) {
    // Press and release share one point, so the bus does not change its cell. The release still
    // counts as putting it down, and that is what makes the crowd look for a bus.
    game.Press(game.CellScreenPoint(cell.x, cell.y));
    game.Release(game.CellScreenPoint(cell.x, cell.y));
}

// One placement of a bus and what the crowd should make of it. The cell has to match the one given
// in the bus text, since that is where the press lands.
struct Drop {
    const char* name;
    std::string bus;    // a red bus placed around the area on (1, 2)
    glm::ivec2 cell;    // where it is pressed
    const char* logged; // the side it is found on; null: the crowd stays
};

// Found by GoogleTest through the argument's type; it makes messages show the case's name instead
// of the struct's raw bytes.
void PrintTo(const Drop& c, std::ostream* os) {
    *os << c.name;
}

class PeopleAreaDrop : public ::testing::TestWithParam<Drop> {};

TEST_P(PeopleAreaDrop, ReleasesOnlyForABusFacingItWithItsLongSide) {
    HeadlessGame game;
    game.BuildLayout(CrowdLayout({GetParam().bus}));
    PeopleArea& area = TheArea(game);
    ASSERT_EQ(area.WaitingCount(), 6);
    // Capturing starts after the layout is built, so messages from building cannot spoil the count
    // of zero below.
    engine::LogCapture log;

    PutDownAgain(game, GetParam().cell);
    // For a bus that does not fit, the crowd neither moves nor logs a side.
    if (GetParam().logged == nullptr) {
        EXPECT_EQ(area.WaitingCount(), 6) << GetParam().name;
        EXPECT_EQ(log.Count(engine::LogLevel::Info), 0u);
        return;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, GetParam().logged)) << GetParam().name;
    EXPECT_EQ(area.WaitingCount(), 0) << "a short bus takes the whole crowd of six";
    // Passengers count as walking from the moment they are sent; no frame has run since the
    // release.
    EXPECT_EQ(area.WalkingCount(), 6);
}

// In the first four cases the bus shows the area its long side: vertical to the left or right,
// horizontal above or below, where (1, 3) is above (1, 2). The last four each break one condition:
// two by direction, one by colour, and one by standing a cell too far away.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeopleAreaDrop,
    ::testing::Values(
        Drop{"VerticalOnItsRight",
             BusItem(2, 2, "Red", "Short", "Vertical"),
             {2, 2},
             "Otobüs sağ tarafımızda!"},
        Drop{"VerticalOnItsLeft",
             BusItem(0, 2, "Red", "Short", "Vertical"),
             {0, 2},
             "Otobüs sol tarafımızda!"},
        Drop{"HorizontalAbove",
             BusItem(1, 3, "Red", "Short", "Horizontal"),
             {1, 3},
             "Otobüs üst tarafımızda!"},
        Drop{"HorizontalBelow",
             BusItem(1, 1, "Red", "Short", "Horizontal"),
             {1, 1},
             "Otobüs alt tarafımızda!"},
        Drop{"VerticalAbove", BusItem(1, 3, "Red", "Short", "Vertical"), {1, 3}, nullptr},
        Drop{"HorizontalOnItsRight", BusItem(2, 2, "Red", "Short", "Horizontal"), {2, 2}, nullptr},
        Drop{"OtherColour", BusItem(2, 2, "Blue", "Short", "Vertical"), {2, 2}, nullptr},
        Drop{"NotBeside", BusItem(3, 2, "Red", "Short", "Vertical"), {3, 2}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PeopleArea, SendsNoMoreThanTheBusHasSeatsLeftThenTheRestToTheNextBusThenShrinks) {
    HeadlessGame game;
    game.BuildLayout(
        CrowdLayout({BusItem(2, 2, "Red", "Short", "Vertical"), BusItem(0, 2, "Red", "Short", "Vertical")}));
    PeopleArea& area = TheArea(game);
    Bus* first = HeadlessGame::BusAt(2, 2);
    Bus* second = HeadlessGame::BusAt(0, 2);
    first->numberOfPassanger = first->MaxPassengerCount - 4; // four seats left

    PutDownAgain(game, {2, 2});
    // The bus is full on paper as soon as it is put down, because seats are taken when passengers
    // are sent and not when they board.
    EXPECT_EQ(first->numberOfPassanger, first->MaxPassengerCount) << "not one passenger more than its seats";
    EXPECT_EQ(area.WaitingCount(), 2);
    for (int i = 0; i < 6; ++i) {
        // Four of six leave, so 6 - 4 = 2 is the first index to go: passengers 2 to 5 are marked
        // and 0 and 1 stay. The mark is set on sending, before they reach the bus.
        EXPECT_EQ(area.passengers[i]->IsPassengerOnBus, i >= 2)
            << "the last four of the crowd go first: " << i;
    }
    // Three seconds, longer than the emptied area below needs to disappear, so an area that shrank
    // too early would be caught.
    game.Frames(180);
    EXPECT_EQ(area.transform().localScale(), glm::vec3(1.0f)) << "two still wait";

    PutDownAgain(game, {0, 2});
    EXPECT_EQ(area.WaitingCount(), 0);
    EXPECT_EQ(second->numberOfPassanger, 2);
    // Timed from the second drop: at 1.4 s the area still has its full size, and at 84 + 42 = 126
    // frames, or 2.1 s, it has gone.
    game.Frames(84); // 1.4 s
    EXPECT_EQ(area.transform().localScale(), glm::vec3(1.0f));
    game.Frames(42); // 2.1 s
    EXPECT_EQ(area.transform().localScale(), glm::vec3(0.0f));
}

TEST(PeopleArea, HoldsTheBusUntilEveryPassengerSentToItHasBoarded) {
    HeadlessGame game;
    game.BuildLayout(CrowdLayout({BusItem(2, 2, "Red", "Short", "Vertical")}));
    PeopleArea& area = TheArea(game);
    Bus* bus = HeadlessGame::BusAt(2, 2);
    PutDownAgain(game, {2, 2});
    // The bus expects all six at once, so it is held from the first frame of the walk.
    EXPECT_EQ(bus->PassengersOnTheWay(), 6);
    // Checks the hold before each frame, so a bus let go while somebody still walks is caught in
    // that very frame. The loop ends when the last walker has arrived.
    while (area.WalkingCount() > 0) {
        EXPECT_FALSE(bus->canMove) << area.WalkingCount() << " still walking";
        game.Frames(1);
    }
    EXPECT_TRUE(bus->canMove);
    EXPECT_EQ(bus->PassengersOnTheWay(), 0);
}

TEST(PeopleArea, AWaitingCrowdKeepsTheLevelFromBeingWonUntilItsLastPassengerBoards) {
    HeadlessGame game;
    // Watching starts before the layout is built, so an event fired during building would be
    // counted too.
    game.events().Watch<GameEvents::OnLevelCompleted>();
    game.BuildLayout(
        CrowdLayout({BusItem(3, 3, "Red", "Short", "Vertical")}, {testing_support::PeopleEntry("Red", 6)}));
    // Four seconds for the six queue passengers to board. The bus on (3, 3) is not beside the area
    // on (1, 2), so the crowd takes no part yet.
    game.Frames(240);
    EXPECT_EQ(HeadlessGame::BusAt(3, 3)->numberOfPassanger, 6) << "the queues are empty";
    // Counts the event by name among all those recorded, so it also shows a second firing, which a
    // simple flag would hide.
    auto won = [&game] {
        const auto names = game.events().Names();
        return std::count(names.begin(), names.end(), "OnLevelCompleted");
    };
    EXPECT_EQ(won(), 0) << "the crowd still waits";

    // Takes the bus to the cell on the area's right, where its long side faces the crowd; the walk
    // begins on the drop.
    game.DragCell({3, 3}, {2, 2});
    EXPECT_EQ(won(), 0) << "the crowd still walks";
    game.Frames(240);
    EXPECT_EQ(won(), 1);
    // Reports one arrival too many after the win, to show that a late report does not complete the
    // level again.
    QueueManager::Instance()->CrowdPassengerArrived();
    EXPECT_EQ(won(), 1) << "a level is won once";
}

TEST(PeopleArea, ALevelThatFailsWaitsForTheCrowdsWalks) {
    HeadlessGame game;
    game.events().Watch<GameEvents::OnLevelFailed>();
    // The green passenger has no bus of its colour on the lot, which keeps the level from being
    // won while the crowd walks to the red one.
    game.BuildLayout(CrowdLayout({BusItem(2, 2, "Red", "Short", "Vertical"), BusItem(3, 0, "Blue")},
                                 {testing_support::PeopleEntry("Green", 1)}));
    PeopleArea& area = TheArea(game);
    PutDownAgain(game, {2, 2});
    ASSERT_GT(area.WalkingCount(), 0);
    // Time runs out with passengers still on their way, so the failure has to be put off; the
    // count right after it is still zero.
    game.eventBus().Fire(GameEvents::OnTimeOver{});
    auto failed = [&game] {
        const auto names = game.events().Names();
        return std::count(names.begin(), names.end(), "OnLevelFailed");
    };
    EXPECT_EQ(failed(), 0);
    while (area.WalkingCount() > 0) {
        game.Frames(1);
    }
    // Allows two more frames after the last arrival for the postponed failure to be announced.
    game.Frames(2);
    EXPECT_EQ(failed(), 1);
}

TEST(PeopleArea, APooledAreaComesBackWithItsWholeCrowdSeated) {
    HeadlessGame game;
    game.BuildLayout(CrowdLayout({BusItem(2, 2, "Red", "Short", "Vertical")}));
    // Kept as a pointer across the second BuildLayout, which works because the area goes back to
    // the pool instead of being freed.
    PeopleArea* area = &TheArea(game);
    PutDownAgain(game, {2, 2});
    game.Frames(10); // cleared with the crowd on its way

    // Another cell and another colour, so a crowd that kept anything from the red layout would
    // show it.
    game.BuildLayout(testing_support::TestLayout(4, 5, {}, {}, R"(, "PeopleAreas": [{"Position": [3, 1],
        "Color": "Blue"}])"));
    EXPECT_EQ(&TheArea(game), area) << "the pool hands the same area out again";
    EXPECT_EQ(area->WaitingCount(), 6);
    EXPECT_EQ(area->WalkingCount(), 0);
    for (PassengerOld* passenger : area->passengers) {
        EXPECT_TRUE(passenger->gameObject().activeInHierarchy());
        // Being a child of the area again matters as much as the count: a passenger left under
        // another parent would no longer move, hide or be pooled with its area.
        EXPECT_EQ(passenger->transform().parent(), &area->transform());
        EXPECT_EQ(passenger->currentColor, ColorsEnum::Blue);
    }
}

} // namespace
