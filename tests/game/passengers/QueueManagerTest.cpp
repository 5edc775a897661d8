#include "game/passengers/QueueManager.h"
#include "content/PlaySession.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/buses/Bus.h"
#include "game/buses/PassangerLine.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelLoader.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/passengers/Passanger.h"
#include "game/passengers/Spline.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::BusItem;
using testing_support::PeopleEntry;

// A 3 x 4 lot: the head cell (2, 3) is the grid's last cell, where the main queues enter.
LevelData Layout(const std::vector<std::string>& items, const std::vector<std::string>& passengers,
                 const std::string& extra = "") {
    return testing_support::TestLayout(3, 4, items, passengers, extra);
}

::Bus* BusAt(int x, int y) {
    return GridManager::GetNode(x, y)->currentBus;
}

QueueManager& Queues(PlaySession& session) {
    return *session.scene().queueManager;
}

std::vector<std::vector<ColorsEnum>> ShownColours(PlaySession& session) {
    std::vector<std::vector<ColorsEnum>> colours;
    for (const Spline* queue : Queues(session).splinesList) {
        colours.emplace_back();
        for (const Passanger* passenger : queue->passangerQueue) {
            colours.back().push_back(passenger->color);
        }
    }
    return colours;
}

int Seated(const ::Bus& bus) {
    int seated = 0;
    for (const PassangerLine* line : bus.fakePassangersLineList) {
        seated += line->passangerCount;
    }
    return seated;
}

TEST(QueueManager, OneMoveFillsABusFromDropToTheFilledEvent) {
    PlaySession session;
    // The red bus stands on the head cell, so the blue passengers cannot enter the lot.
    session.Build(Layout({BusItem(2, 3, "Red"), BusItem(0, 0, "Blue")}, {PeopleEntry("Blue", 12)}));
    session.Wait(1.0f);
    ::Bus* blue = BusAt(0, 0);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->numberOfPassanger, 0) << "nobody walks while the head cell is taken";

    session.Press(session.CellPixel(2, 3));
    session.MoveTo(session.CellPixel(1, 1));
    session.Frames(20);
    session.Release();
    ASSERT_NE(BusAt(1, 1), nullptr);
    EXPECT_EQ(GridManager::GetNode(2, 3)->tileType, TileType::Empty);

    session.Wait(0.5f);
    EXPECT_GT(blue->numberOfPassanger, 0) << "the drop starts a dispatch pass";
    EXPECT_LT(Seated(*blue), blue->numberOfPassanger) << "seats are reserved before the walkers arrive";
    session.Wait(4.0f);
    EXPECT_EQ(blue->numberOfPassanger, 12);
    EXPECT_TRUE(blue->IsBusFull());
    EXPECT_TRUE(blue->topPart == nullptr || blue->topPart->gameObject().activeSelf()) << "the roof drops on";

    std::vector<std::string> names;
    for (const auto& event : session.events().Events()) {
        names.push_back(event["name"]);
    }
    const std::vector<std::string> expected{"OnLevelEnded",    "OnLevelLoaded",   "OnItemClicked",
                                            "OnBusNodeChange", "OnItemUnclicked", "OnBusFilled",
                                            "OnLevelCompleted"};
    EXPECT_EQ(names, expected);
}

TEST(QueueManager, DealsEachEntryFromTheFirstMainQueue) {
    PlaySession session;
    session.Build(Layout({BusItem(2, 3, "Green")}, {PeopleEntry("Red", 5), PeopleEntry("Blue", 4)}));
    using C = ColorsEnum;
    const std::vector<std::vector<C>> expected{
        {C::Red, C::Red, C::Blue, C::Blue}, {C::Red, C::Red, C::Blue}, {C::Red, C::Blue}};
    EXPECT_EQ(ShownColours(session), expected);
}

TEST(QueueManager, AQueueOfFortyShowsThirty) {
    PlaySession session;
    session.Build(Layout({BusItem(2, 3, "Green")}, {PeopleEntry("Red", 120)}));
    for (const nlohmann::json& queue : session.Queues()) {
        EXPECT_EQ(queue["shown"], 30);
        EXPECT_EQ(queue["waiting"], 40);
    }
}

// Passengers shown as the queues move up come from those built with the level: a play builds none.
TEST(QueueManager, ALevelBuildsAheadEveryPassengerItCanShowAtOnce) {
    PlaySession session;
    session.Build(Layout({BusItem(2, 3, "Red")}, {PeopleEntry("Red", 120)}));
    auto passengers = [&session] {
        return session.runtime().scene().FindObjectsOfType<Passanger>(true).size();
    };
    const size_t built = passengers();
    EXPECT_GE(built, 90u + 12u) << "three queues of thirty and a passenger for each seat of the bus";
    EXPECT_LT(built, 120u) << "no more than can be alive at once";

    session.Wait(12.0f);
    int remaining = 0;
    for (const Spline* queue : Queues(session).splinesList) {
        remaining += queue->PassengerCount();
    }
    ASSERT_LE(remaining, 120 - 12) << "the bus filled and the queues showed more than thirty each";
    EXPECT_EQ(passengers(), built);
}

TEST(QueueManager, AQueueIsBusyBetweenTwoDispatches) {
    PlaySession session;
    // One queue's worth: two blues, both in the first queue's reach of the bus on the head cell's left.
    session.Build(Layout({BusItem(1, 3, "Blue")}, {PeopleEntry("Blue", 4)}));
    Spline& first = *Queues(session).splinesList[0];
    ::Bus& bus = *BusAt(1, 3);
    // Wait for the first dispatch of the first queue.
    while (first.passangerQueue.size() == 2 && session.Time() < 3.0f) {
        session.Frames(1);
    }
    ASSERT_EQ(first.passangerQueue.size(), 1u);
    const float dispatched = session.Time();
    EXPECT_FALSE(first.GetQueueAvailable()) << "busy right after a dispatch";
    while (first.passangerQueue.size() == 1 && session.Time() < dispatched + 3.0f) {
        session.Frames(1);
    }
    const float gap = session.Time() - dispatched;
    EXPECT_GE(gap, Queues(session).queueMoveSpeed - 1e-4f) << "the follow-up waits queueMoveSpeed";
    EXPECT_LT(gap, Queues(session).queueMoveSpeed + 0.5f) << "and goes once its head has come up";
    session.Wait(3.0f);
    EXPECT_EQ(bus.numberOfPassanger, 4);
}

// A clock that runs out: the queue manager listens for the time-out.
void TimeOver() {
    ServiceLocator::Instance().Resolve<EventBus>().Fire(GameEvents::OnTimeOver{});
}

TEST(QueueManager, ATimeOutDuringAWalkFailsOnlyAfterTheArrival) {
    PlaySession session;
    // A blue walks to the far bus; the reds behind it have no bus at all.
    session.Build(Layout({BusItem(0, 0, "Blue")}, {PeopleEntry("Blue", 1), PeopleEntry("Red", 3)}));
    while (!Queues(session).isPassangerOperationContinue && session.Time() < 2.0f) {
        session.Frames(1);
    }
    ASSERT_TRUE(Queues(session).isPassangerOperationContinue);
    TimeOver();
    session.Frames(1);
    EXPECT_EQ(session.events().Count("OnLevelFailed"), 0) << "not while the walk is under way";
    session.Wait(3.0f);
    EXPECT_EQ(session.events().Count("OnLevelFailed"), 1);
    EXPECT_EQ(BusAt(0, 0)->numberOfPassanger, 1);
}

TEST(QueueManager, ATimeOutDuringTheLastWalkCompletesTheLevel) {
    PlaySession session;
    session.Build(Layout({BusItem(0, 0, "Blue")}, {PeopleEntry("Blue", 1)}));
    while (!Queues(session).isPassangerOperationContinue && session.Time() < 2.0f) {
        session.Frames(1);
    }
    TimeOver();
    session.Wait(3.0f);
    EXPECT_EQ(session.events().Count("OnLevelFailed"), 0);
    EXPECT_EQ(session.events().Count("OnLevelCompleted"), 1);
}

TEST(QueueManager, ATimeOutWithNobodyWalkingFailsAtOnce) {
    PlaySession session;
    session.Build(Layout({BusItem(2, 3, "Green")}, {PeopleEntry("Red", 3)}));
    session.Wait(0.5f);
    TimeOver();
    EXPECT_EQ(session.events().Count("OnLevelFailed"), 1);
}

// Counts, frame by frame while the booster works, which queue lost its head passenger.
std::vector<int> BoosterOrder(PlaySession& session, bool& used) {
    const std::vector<Spline*> queues = Queues(session).splinesList;
    std::vector<size_t> before;
    for (const Spline* queue : queues) {
        before.push_back(queue->passangerQueue.size());
    }
    std::vector<int> order;
    bool done = false;
    auto boost = [&]() -> engine::Task<> {
        used = co_await Queues(session).PassangerBoosterClicked();
        done = true;
    };
    engine::Task<> running = boost();
    while (!done && session.Time() < 20.0f) {
        session.Frames(1);
        for (size_t k = 0; k < queues.size(); ++k) {
            if (queues[k]->passangerQueue.size() < before[k]) {
                order.push_back(static_cast<int>(k));
                before[k] = queues[k]->passangerQueue.size();
            }
        }
    }
    return order;
}

// The booster's order: with three queues that can all send, it takes them in turn.
TEST(QueueManager, TheBoosterTakesTheMainQueuesInTurn) {
    PlaySession session;
    // Red bus on the head cell: nobody walks, but the booster jumps over it onto the blue buses.
    session.Build(Layout({BusItem(2, 3, "Red"), BusItem(0, 0, "Blue", "Long"), BusItem(0, 2, "Blue", "Long")},
                         {PeopleEntry("Blue", 9)}));
    session.Wait(0.5f);
    bool used = false;
    const std::vector<int> order = BoosterOrder(session, used);
    EXPECT_TRUE(used);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(session.events().Count("OnItemUnclicked"), 1) << "the booster's own pass at its end";
}

TEST(QueueManager, TheBoostersSecondPhaseTakesTheAdditionalQueuesInTurn) {
    PlaySession session;
    // The main queues are empty; red buses stand on the side queues' head cells, so nobody walks.
    const std::string sideQueues =
        R"(, "queues": [{"position": [0, 1], "direction": "Left", "passengers": [)" + PeopleEntry("Blue", 3) +
        R"(]}, {"position": [2, 1], "direction": "Right", "passengers": [)" + PeopleEntry("Blue", 3) + "]}]";
    session.Build(
        Layout({BusItem(0, 1, "Red"), BusItem(2, 1, "Red"), BusItem(0, 3, "Blue", "Long")}, {}, sideQueues));
    session.Wait(0.5f);
    ASSERT_EQ(Queues(session).splinesList.size(), 5u);
    bool used = false;
    EXPECT_EQ(BoosterOrder(session, used), (std::vector<int>{3, 4, 3, 4, 3, 4}));
    EXPECT_TRUE(used);
}

// A level left while a booster jump is in the air: the jumper went back to the pool with its level, so it
// must neither sit in a bus nor complete the level that replaced it.
TEST(QueueManager, ABoosterJumpCutShortByALevelChangeLandsNowhere) {
    PlaySession session;
    // The red bus on the head cell keeps the one blue from walking; the booster jumps it onto the blue bus.
    session.Build(Layout({BusItem(2, 3, "Red"), BusItem(0, 0, "Blue")}, {PeopleEntry("Blue", 1)}));
    session.Wait(0.5f);
    bool used = false;
    auto boost = [&]() -> engine::Task<> { used = co_await Queues(session).PassangerBoosterClicked(); };
    engine::Task<> running = boost();
    session.Frames(3);
    ASSERT_TRUE(Queues(session).splinesList[0]->CheckQueueEmpty()) << "the jump is under way";
    ::Bus* oldBlue = BusAt(0, 0);

    // The same lot with nobody in line: only a stray landing could complete it.
    session.Build(Layout({BusItem(2, 3, "Red"), BusItem(0, 0, "Blue")}, {}));
    session.Wait(1.5f);
    EXPECT_EQ(session.events().Count("OnLevelCompleted"), 0);
    EXPECT_EQ(Seated(*BusAt(0, 0)), 0);
    EXPECT_EQ(Seated(*oldBlue), 0);
}

// The booster's remaining steps belong to the level it was pressed in: after a level change it sends
// nobody from the new level's queues (whose side queues may not even be there any more).
TEST(QueueManager, TheBoosterStopsWhenItsLevelIsCleared) {
    PlaySession session;
    const LevelData layout =
        Layout({BusItem(2, 3, "Red"), BusItem(0, 0, "Blue", "Long"), BusItem(0, 2, "Blue", "Long")},
               {PeopleEntry("Blue", 9)});
    session.Build(layout);
    session.Wait(0.5f);
    bool done = false;
    bool used = false;
    auto boost = [&]() -> engine::Task<> {
        used = co_await Queues(session).PassangerBoosterClicked();
        done = true;
    };
    engine::Task<> running = boost();
    session.Frames(2);
    ASSERT_FALSE(done) << "the booster is still at work";

    session.Build(layout);
    session.Wait(2.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Queues(session).isBoosterRunning);
    EXPECT_EQ(BusAt(0, 0)->numberOfPassanger + BusAt(0, 2)->numberOfPassanger, 0)
        << "nobody of the new level was sent";
}

TEST(QueueManager, TheBoosterRefusesWhileAPassengerWalks) {
    PlaySession session;
    session.Build(Layout({BusItem(0, 0, "Blue")}, {PeopleEntry("Blue", 3)}));
    while (!Queues(session).isPassangerOperationContinue && session.Time() < 2.0f) {
        session.Frames(1);
    }
    bool used = true;
    auto boost = [&]() -> engine::Task<> { used = co_await Queues(session).PassangerBoosterClicked(); };
    engine::Task<> running = boost();
    EXPECT_FALSE(used);
    EXPECT_FALSE(Queues(session).isBoosterRunning);
}

// A passenger boards the same way whether it walks or the booster throws it: seat counted, seated in the
// bus, sitting, and the last one of the level completes it once.
struct BoardingCase {
    const char* name;
    bool byBooster;
};

void PrintTo(const BoardingCase& c, std::ostream* os) {
    *os << c.name;
}

class QueueManagerBoarding : public ::testing::TestWithParam<BoardingCase> {};

TEST_P(QueueManagerBoarding, SeatsThePassengerAndTheLastOneCompletesTheLevel) {
    PlaySession session;
    // With the booster, a red bus on the head cell keeps the one blue from walking.
    std::vector<std::string> items{BusItem(0, 0, "Blue")};
    if (GetParam().byBooster) {
        items.push_back(BusItem(2, 3, "Red"));
    }
    session.Build(Layout(items, {PeopleEntry("Blue", 1)}));
    session.Wait(0.5f);
    bool used = false;
    auto boost = [&]() -> engine::Task<> { used = co_await Queues(session).PassangerBoosterClicked(); };
    std::optional<engine::Task<>> running;
    if (GetParam().byBooster) {
        running.emplace(boost());
    }
    session.Wait(3.0f);
    EXPECT_EQ(used, GetParam().byBooster);
    ::Bus* blue = BusAt(0, 0);
    EXPECT_EQ(blue->numberOfPassanger, 1);
    EXPECT_EQ(Seated(*blue), 1);
    EXPECT_FALSE(Queues(session).isPassangerOperationContinue);
    EXPECT_EQ(session.events().Count("OnLevelCompleted"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, QueueManagerBoarding,
                         ::testing::Values(BoardingCase{"Walk", false}, BoardingCase{"BoosterJump", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
