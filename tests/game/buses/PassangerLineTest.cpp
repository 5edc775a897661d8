/*
 * Seats fake passengers in the first row of a short bus and checks the figures, the row's counter
 * and its weak list of figures against one another. A figure starts above its seat and needs the
 * scene stepped before it has settled, so the tests that look at movement or effects advance time
 * between seating and checking. The rest provoke the row's edge cases: a foreign object in the
 * list, a destroyed figure and a full row.
 */
#include "game/buses/PassangerLine.h"

#include "engine/platform/Log.h"
#include "game/buses/ShortBus.h"
#include "tests/game/buses/BusFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace {

using testing_support::FakePassenger;

class PassangerLine : public BusFixture {
protected:
    ::PassangerLine& Row() { return *Place<ShortBus>(ShortBusPrefab(), 0, 0).fakePassangersLineList[0]; }
};

TEST_F(PassangerLine, ThreeSeatedPassengersSitAtTheFirstThreeSeatsFacingTheSameWay) {
    ::PassangerLine& row = Row();
    std::vector<FakePassenger*> seated;
    for (int i = 0; i < 3; ++i) {
        seated.push_back(&Passenger("p" + std::to_string(i)));
        row.PassangerAdded(*seated.back());
    }
    // Before any time has passed the newest figure is one unit above its seat; the 0.3 s step
    // below lets it come down.
    EXPECT_FLOAT_EQ(seated[2]->transform().localPosition().y, row.linePositions[2]->localPosition().y + 1.0f);
    runtime.StepSeconds(0.3f); // the newest has dropped into its seat

    ASSERT_EQ(row.passangerCount, 3);
    for (int i = 0; i < 3; ++i) {
        engine::Transform& figure = seated[i]->transform();
        EXPECT_EQ(figure.parent(), &row.transform());
        EXPECT_TRUE(seated[i]->gameObject().activeSelf());
        EXPECT_TRUE(
            glm::all(glm::epsilonEqual(figure.localPosition(), row.linePositions[i]->localPosition(), 1e-4f)))
            << i;
        // they face away from the row's forward, which the bus template turns to its back
        EXPECT_TRUE(glm::all(glm::epsilonEqual(figure.forward(), -row.transform().forward(), 1e-4f))) << i;
    }
    EXPECT_EQ(row.stickmansList[1].lock().get(), &seated[1]->gameObject());
}

TEST_F(PassangerLine, SeatingPlaysTheSeatEffectAndReturnsIt) {
    ::PassangerLine& row = Row();
    FakePassenger& passenger = Passenger();
    row.PassangerAdded(passenger);
    // Counted after seating, so the effect is included and its return must bring the number down
    // by exactly one.
    const size_t spawned = LevelPool::Instance().pool().SpawnedCount();
    ASSERT_EQ(passenger.transform().childCount(), 1);
    engine::Transform& effect = *passenger.transform().GetChild(0);
    EXPECT_EQ(effect.localPosition(), glm::vec3(0.0f, 1.06f, -0.46f));
    runtime.StepSeconds(0.55f);
    EXPECT_EQ(LevelPool::Instance().pool().SpawnedCount(), spawned - 1);
    EXPECT_FALSE(effect.gameObject().activeSelf());
}

TEST_F(PassangerLine, AnObjectThatIsNoPassengerStopsTheRemovalAndIsNamed) {
    ::PassangerLine& row = Row();
    FakePassenger& first = Passenger("first");
    FakePassenger& last = Passenger("last");
    engine::GameObject& stranger = runtime.scene().CreateObject("Stranger");
    row.PassangerAdded(first);
    // The stranger sits between two real passengers, so the counters show where the removal
    // stopped: first is destroyed once, last not at all.
    row.stickmansList.push_back(stranger.weak_from_this());
    row.stickmansList.push_back(last.gameObject().weak_from_this());
    engine::LogCapture capture;

    row.DestroyStickmans();

    EXPECT_EQ(first.destroyCount, 1);
    EXPECT_EQ(last.destroyCount, 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Bu kim!"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Stranger"));
    EXPECT_EQ(row.stickmansList.size(), 3u); // a row keeps its list until it is reset
}

TEST_F(PassangerLine, HidingSkipsFiguresThatAreGone) {
    ::PassangerLine& row = Row();
    FakePassenger& kept = Passenger("kept");
    FakePassenger& gone = Passenger("gone");
    row.PassangerAdded(kept);
    row.PassangerAdded(gone);
    runtime.scene().Destroy(gone.gameObject());
    // Flushing before the row is hidden makes the second entry of its list refer to a figure that
    // is gone.
    runtime.scene().FlushDestroyed();
    row.DisableAllPassangers();
    EXPECT_FALSE(kept.gameObject().activeSelf());
}

TEST_F(PassangerLine, AFullRowSeatsNoMore) {
    ::PassangerLine& row = Row();
    const int seats = static_cast<int>(row.linePositions.size());
    for (int i = 0; i < seats; ++i) {
        row.PassangerAdded(Passenger());
    }
    engine::LogCapture capture;
    FakePassenger& extra = Passenger("extra");
    row.PassangerAdded(extra);
    EXPECT_EQ(row.passangerCount, seats);
    // No parent means the refused passenger was not attached to the row; the count stays at the
    // number of seats.
    EXPECT_EQ(extra.transform().parent(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "extra"));
}

} // namespace
