/*
 * Follows a two-deck bus from its placing through the filling of both decks to its being placed
 * again. Passengers board one at a time; the one who completes the lower half of MaxPassengerCount
 * switches the bus to its second colour, and the one who completes the upper half makes it report
 * itself filled. Some effects of a full deck come later, on real time, so the tests step the clock
 * before looking for them.
 */
#include "game/buses/DoubleLongBus.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/buses/ColorSymbolMark.h"
#include "game/buses/PassengerSitLine.h"
#include "tests/game/buses/BusFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace {

using testing_support::FakePassenger;

// Inside this namespace the plain name means the fixture, so the class under test has to be
// written with the leading colons.
class DoubleLongBus : public BusFixture {
protected:
    ::DoubleLongBus& Bus2() {
        return Place<::DoubleLongBus>(DoubleLongBusPrefab(), 1, 1, BusDirection::Vertical,
                                      {ColorsEnum::Red, ColorsEnum::Blue});
    }
    static glm::vec4 Material(ColorsEnum color) {
        return ColorManager::Instance()->GetMaterialFromColor(color)->GetColor("_BaseColor");
    }
};

TEST_F(DoubleLongBus, LowerDeckThenUpperDeckThenFull) {
    ::DoubleLongBus& bus = Bus2();
    const int deck = bus.MaxPassengerCount / 2;
    ASSERT_EQ(bus.MaxPassengerCount % 2, 0);
    // The counters start once the bus stands, so nothing fired by its placing is counted.
    EventCounter<GameEvents::OnBusFilled> filled;
    EventCounter<GameEvents::OnItemUnclicked> resend;

    for (int i = 0; i < deck - 1; ++i) {
        Board(bus, Passenger());
    }
    // The last passenger below is taken through boarding call by call instead of through Board.
    // That shows the state in between: the count alone makes the bus full, while it still has the
    // lower deck's colour.
    bus.IncreaseNumberOfPassanger();
    EXPECT_TRUE(bus.IsItemFull()) << "full for dispatch once the lower deck's seats are all taken";
    EXPECT_EQ(bus.CurrentColor(), ColorsEnum::Red);
    FakePassenger& lastBelow = Passenger("last below");
    bus.PassangerComing(lastBelow);
    bus.ShowNextPassanger(lastBelow);
    bus.PassangerArrived(lastBelow);

    EXPECT_EQ(bus.CurrentColor(), ColorsEnum::Blue);
    EXPECT_FALSE(bus.isFirstFloor);
    EXPECT_FALSE(bus.IsItemFull());
    EXPECT_TRUE(bus.secondFloorBottom->gameObject().activeSelf());
    // The event does not come with the arrival itself but within the next 0.4 real seconds, by
    // which time the lower deck's passengers have also left the sit line.
    EXPECT_EQ(resend.count, 0);
    StepRealSeconds(0.4f);
    EXPECT_EQ(resend.count, 1);
    EXPECT_EQ(resend.last.Bus, &bus);
    EXPECT_EQ(lastBelow.destroyCount, 1);
    EXPECT_TRUE(bus.passengerSitLine->stickmansList.empty());

    std::vector<FakePassenger*> upper;
    for (int i = 0; i < deck - 1; ++i) {
        upper.push_back(&Passenger("up" + std::to_string(i)));
        Board(bus, *upper.back());
    }
    EXPECT_EQ(filled.count, 0);
    Board(bus, Passenger("last"));
    EXPECT_EQ(filled.count, 1);
    EXPECT_TRUE(bus.IsItemFull());
    EXPECT_TRUE(bus.topPart->gameObject().activeSelf());
    StepRealSeconds(0.4f);
    EXPECT_EQ(upper.front()->destroyCount, 1);
}

TEST_F(DoubleLongBus, TheColourBlindMarkShowsTheDeckBeingFilled) {
    // The mode is set by a static call and outlives the bus, so the last line turns it off for the
    // tests that follow.
    ColorSymbolMark::SetModeOn(true);
    ::DoubleLongBus& bus = Bus2();
    EXPECT_EQ(bus.symbolMark->symbol(), ColorTable::SymbolOf(ColorsEnum::Red));
    for (int i = 0; i < bus.MaxPassengerCount / 2; ++i) {
        Board(bus, Passenger());
    }
    EXPECT_EQ(bus.symbolMark->symbol(), ColorTable::SymbolOf(ColorsEnum::Blue)) << "the upper deck's colour";
    EXPECT_TRUE(bus.symbolMark->IsDrawn());
    ColorSymbolMark::SetModeOn(false);
}

TEST_F(DoubleLongBus, UpperDeckPassengersSitFromTheMiddleSeatPointOn) {
    ::DoubleLongBus& bus = Bus2();
    const int deck = bus.MaxPassengerCount / 2;
    for (int i = 0; i < deck; ++i) {
        Board(bus, Passenger());
    }
    StepRealSeconds(0.4f);
    FakePassenger& upper = Passenger("upper");
    Board(bus, upper);
    runtime.StepSeconds(0.3f);
    // Points counts from zero: with six seats a deck, the lower deck would use 0 to 5, the first
    // passenger above would sit at 6 and the running count would be 7.
    const glm::vec3 seat = bus.passengerSitLine->Points[deck]->position();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(upper.transform().position(), seat, 1e-3f)));
    EXPECT_EQ(bus.passengerSitLine->passangerCount, deck + 1);
}

TEST_F(DoubleLongBus, EachDeckShowsItsColourFromTheStart) {
    ::DoubleLongBus& bus = Bus2();
    EXPECT_EQ(bus.CurrentColor(), ColorsEnum::Red);
    EXPECT_EQ(bus.topBody->BaseColor(), Material(ColorsEnum::Blue));
    EXPECT_EQ(bus.topPart->BaseColor(), Material(ColorsEnum::Blue));
    EXPECT_EQ(bus.secondFloorBottom->BaseColor(), Material(ColorsEnum::Blue));
    // Half a step of an 8-bit channel, about 0.002, is allowed here, while the upper parts must
    // match exactly.
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(bus.busBody->BaseColor(), Material(ColorsEnum::Red), 0.5f / 255.0f)));
    EXPECT_FALSE(bus.secondFloorBottom->gameObject().activeSelf());
}

TEST_F(DoubleLongBus, CoversTwoCellsLikeALongBus) {
    ::DoubleLongBus& bus = Bus2();
    EXPECT_EQ(GridManager::GetNode(1, 1)->currentBus, &bus);
    EXPECT_EQ(GridManager::GetNode(1, 2)->currentBus, &bus);
    bus.SetObjectTileAfterDropped({TileAt(3, 2), TileAt(3, 3)});
    EXPECT_EQ(Cell(bus.GetCurrentNode()), "(3,2)");
    EXPECT_EQ(GridManager::GetNode(1, 1)->tileType, TileType::Empty);
    EXPECT_EQ(GridManager::GetNode(3, 3)->currentBus, &bus);
}

TEST_F(DoubleLongBus, PlacedAgainBothDecksAreEmpty) {
    ::DoubleLongBus& bus = Bus2();
    // Two more than a deck holds, so passengers are on both decks before SetItem has to clear
    // them.
    for (int i = 0; i < bus.MaxPassengerCount / 2 + 2; ++i) {
        Board(bus, Passenger());
    }
    bus.SetItem(0, 0, {ColorsEnum::Green, ColorsEnum::Pink}, BusDirection::Horizontal, BusLockType::None);
    EXPECT_TRUE(bus.isFirstFloor);
    EXPECT_EQ(bus.firstFloorPassengerCount, 0);
    EXPECT_EQ(bus.secondFloorPassengerCount, 0);
    EXPECT_EQ(bus.passengerSitLine->passangerCount, 0);
    EXPECT_EQ(bus.CurrentColor(), ColorsEnum::Green);
    EXPECT_FALSE(bus.secondFloorBottom->gameObject().activeSelf());
}

// A static double-decker is one grey bus: its colour list names decks it never shows.
TEST_F(DoubleLongBus, AStaticOneStaysGreyWhenItsLowerDeckFills) {
    ::DoubleLongBus& bus = Place<::DoubleLongBus>(DoubleLongBusPrefab(), 1, 1, BusDirection::Vertical,
                                                  {ColorsEnum::Red, ColorsEnum::Green}, BusLockType::Static);
    for (int i = 0; i < bus.MaxPassengerCount / 2; ++i) {
        Board(bus, Passenger());
    }
    EXPECT_FALSE(bus.isFirstFloor);
    EXPECT_EQ(bus.CurrentColor(), ColorsEnum::Grey) << "only grey passengers board it, on either deck";
}

} // namespace
