#include "content/solver/LevelSolver.h"

#include "content/AutoplayBot.h"
#include "content/PlaySession.h"
#include "content/solver/SolutionReplay.h"
#include "game/buses/Bus.h"
#include "game/flow/LevelLoader.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace {

using testing_support::BusItem;
using testing_support::PeopleEntry;
using testing_support::TestLayout;

SolverLot LotOf(const LevelData& layout) {
    std::string error;
    std::optional<SolverLot> lot = SolverLot::FromLayout(layout, error);
    EXPECT_TRUE(lot.has_value()) << error;
    return lot.value_or(SolverLot{});
}

std::vector<SolverLot::Move> MovesOf(const LevelSolver::Result& result) {
    std::vector<SolverLot::Move> moves;
    for (const LevelSolver::Step& step : result.solution) {
        moves.push_back(step.move);
    }
    return moves;
}

TEST(LevelSolver, EveryShippedLevelIsSolvedAndItsSolutionWinsThroughThePointer) {
    for (const std::filesystem::path& file : LevelLoader::ListLayouts(LevelLoader::DefaultFolder())) {
        SCOPED_TRACE(file.string());
        std::string error;
        std::optional<LevelData> layout = LevelLoader::LoadFile(file, &error);
        ASSERT_TRUE(layout.has_value()) << error;
        std::optional<SolverLot> lot = SolverLot::FromLayout(*layout, error);
        if (!lot) {
            // the one piece the solver does not play yet; any other refusal is a fault
            EXPECT_FALSE(layout->PeopleAreas.empty()) << error;
            EXPECT_NE(error.find("people areas"), std::string::npos) << error;
            continue;
        }
        const LevelSolver::Result result = LevelSolver::Solve(*lot);
        ASSERT_EQ(result.outcome, LevelSolver::Outcome::Solved);
        PlaySession session(1);
        session.Build(*layout);
        const SolutionReplay::Result replay = SolutionReplay::Play(session, *lot, MovesOf(result));
        EXPECT_TRUE(replay.won) << replay.problem << "\n" << session.SnapshotText();
        std::printf("%s: %zu moves, %zu states explored, %.3f s solving, %.1f s of game time replayed\n",
                    file.stem().c_str(), result.solution.size(), result.statesExplored, result.seconds,
                    replay.seconds);
    }
}

struct Unwinnable {
    const char* name;
    LevelData layout;
};

void PrintTo(const Unwinnable& c, std::ostream* os) {
    *os << c.name;
}

class LevelSolverUnwinnable : public ::testing::TestWithParam<Unwinnable> {};

TEST_P(LevelSolverUnwinnable, IsProvenByExploringEveryReachableState) {
    const LevelSolver::Result result = LevelSolver::Solve(LotOf(GetParam().layout));
    EXPECT_EQ(result.outcome, LevelSolver::Outcome::Unwinnable);
    EXPECT_TRUE(result.solution.empty());
    EXPECT_EQ(result.statesExplored, result.statesStored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSolverUnwinnable,
    ::testing::Values(
        // one seat short, wherever the bus stands
        Unwinnable{"TooFewSeats", TestLayout(2, 2, {BusItem(0, 0, "Blue")}, {PeopleEntry("Blue", 13)})},
        // a single row: a horizontal bus is boarded from above or below, and there is neither
        Unwinnable{"NoSideToBoardFrom",
                   TestLayout(3, 1,
                              {BusItem(0, 0, "Blue"), BusItem(1, 0, "Red", "Short", "Horizontal", "Static")},
                              {PeopleEntry("Blue", 12)})},
        // the red bus must move for the blue one to be reached, and it is locked until a red passenger
        // arrives, who is queued behind the blue ones
        Unwinnable{"LockedInTheWay", TestLayout(2, 2,
                                                {BusItem(0, 0, "Blue", "Short", "Vertical"),
                                                 BusItem(1, 0, "Red", "Short", "Horizontal", "Lock"),
                                                 BusItem(0, 1, "Green", "Short", "Horizontal", "Static")},
                                                {PeopleEntry("Blue", 12), PeopleEntry("Red", 12)})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSolver, ReportsItsBoundWhenTheStatesRunOut) {
    const SolverLot lot = LotOf(TestLayout(4, 4, {BusItem(0, 0, "Blue"), BusItem(2, 1, "Red", "Long")},
                                           {PeopleEntry("Blue", 13), PeopleEntry("Red", 24)}));
    LevelSolver::Limits limits;
    limits.maxStates = 5;
    const LevelSolver::Result bounded = LevelSolver::Solve(lot, limits);
    EXPECT_EQ(bounded.outcome, LevelSolver::Outcome::BoundReached);
    EXPECT_LT(bounded.statesExplored, bounded.statesStored);
    EXPECT_GT(bounded.bytesUsed, 0u);
    // with room to finish, the same lot is proven unwinnable
    EXPECT_EQ(LevelSolver::Solve(lot).outcome, LevelSolver::Outcome::Unwinnable);
}

// Which buses the first passengers go to, in the model and in the game, on lots that test the walk rules.
struct Dispatch {
    const char* name;
    LevelData layout;
};

void PrintTo(const Dispatch& c, std::ostream* os) {
    *os << c.name;
}

class SolverLotDispatch : public ::testing::TestWithParam<Dispatch> {};

TEST_P(SolverLotDispatch, SendsThePassengersWhereTheGameSendsThem) {
    const SolverLot lot = LotOf(GetParam().layout);
    const SolverLot::State start = lot.Start();
    PlaySession session(1);
    session.Build(GetParam().layout);
    AutoplayBot calm(session);
    for (int quiet = 0; quiet < 12; quiet = calm.Settled() ? quiet + 1 : 0) {
        session.Frames(1);
    }
    for (int bus = 0; bus < static_cast<int>(lot.buses.size()); ++bus) {
        const glm::ivec2 anchor = lot.Anchor(start, bus);
        const Node* node = GridManager::GetNode(anchor.x, anchor.y);
        ASSERT_TRUE(node != nullptr && node->currentBus != nullptr);
        EXPECT_EQ(lot.Sent(start, bus), node->currentBus->numberOfPassanger)
            << "bus " << bus << " at (" << anchor.x << ", " << anchor.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverLotDispatch,
    ::testing::Values(
        // both blue buses are in reach: the nearer takes the passengers until it is full
        Dispatch{"NearerBusFirst",
                 TestLayout(4, 3, {BusItem(0, 0, "Blue"), BusItem(2, 1, "Blue")}, {PeopleEntry("Blue", 18)})},
        // the vertical bus on the head cell is not boarded from the main queues, the horizontal one is
        Dispatch{"HeadCellOrientation",
                 TestLayout(3, 3, {BusItem(2, 2, "Blue", "Short", "Vertical"), BusItem(0, 0, "Blue")},
                            {PeopleEntry("Blue", 6)})},
        // a long vertical bus is boarded only from beside it
        Dispatch{"LongSideOnly", TestLayout(3, 3,
                                            {BusItem(1, 0, "Red", "Long", "Vertical"),
                                             BusItem(0, 0, "Yellow", "Short", "Vertical"),
                                             BusItem(2, 0, "Yellow", "Short", "Vertical"),
                                             BusItem(2, 1, "Green", "Short", "Vertical")},
                                            {PeopleEntry("Red", 30)})},
        // an additional queue from the left boards a vertical bus on its head cell
        Dispatch{"SideQueue",
                 TestLayout(3, 3, {BusItem(0, 1, "Green", "Short", "Vertical"), BusItem(1, 0, "Green")},
                            {PeopleEntry("Green", 3)},
                            R"(, "queues": [{"position": [0, 1], "direction": "Left",
                                 "passengers": [{"color": "Green", "count": 5}]}])")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
