#include "content/solver/LevelSolver.h"

#include "content/AutoplayBot.h"
#include "content/LevelFraming.h"
#include "content/PlaySession.h"
#include "content/solver/SolutionReplay.h"
#include "game/buses/Bus.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelValidator.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/services/RemoteConfigValues.h"
#include "game/services/ServicesSettings.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>

namespace {

using testing_support::BusItem;
using testing_support::PeopleEntry;
using testing_support::TestLayout;

std::string DoubleDecker(int x, int y, const std::string& lower, const std::string& upper) {
    return R"({"position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "direction": "Horizontal", "busType": "DoubleLong", "ColorList": [")" + lower + R"(", ")" +
           upper + R"("]})";
}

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

// Every shipped layout, with its entry in the bundled catalogue when it is played there.
struct ShippedLevel {
    std::string name;
    std::filesystem::path file;
    std::optional<LevelDataJSON> entry;
};

void PrintTo(const ShippedLevel& level, std::ostream* os) {
    *os << level.name;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<ShippedLevel> LevelsOf(const std::filesystem::path& folder, const std::string& document) {
    const std::optional<RemoteConfigValues> remote = RemoteConfigValues::Read(document, folder.string());
    std::vector<ShippedLevel> levels;
    for (const std::filesystem::path& file : LevelLoader::ListLayouts(folder)) {
        ShippedLevel level{file.stem().string(), file, std::nullopt};
        for (const LevelDataJSON& entry :
             remote ? remote->LevelData.levelDatas : std::vector<LevelDataJSON>{}) {
            if (entry.level == level.name && (!level.entry || entry.time < level.entry->time)) {
                level.entry = entry; // the tightest clock it is played with
            }
        }
        levels.push_back(level);
    }
    return levels;
}

std::vector<ShippedLevel> ShippedLevels() {
    return LevelsOf(LevelLoader::DefaultFolder(), ReadText(ServicesSettings{}.BundledRemoteConfig()));
}

class ShippedLevelTest : public ::testing::TestWithParam<ShippedLevel> {};

constexpr int kWrongMovesLoseFrom = 15; // the catalogue's first level on which a wrong move may lose

// Framed on every screen, solved (some winning sequence: the shortest is the `solve` command's proof), and
// the solution played through the pointer wins inside the catalogue's clock.
TEST_P(ShippedLevelTest, IsFramedSolvedAndItsSolutionWinsThroughThePointerInsideItsTime) {
    const ShippedLevel& level = GetParam();
    std::string error;
    std::optional<LevelData> layout = LevelLoader::LoadFile(level.file, &error);
    ASSERT_TRUE(layout.has_value()) << error;
    EXPECT_EQ(LevelValidator::Check(*layout), std::vector<std::string>{});
    EXPECT_EQ(LevelFraming::Check(*layout), std::vector<std::string>{});
    const SolverLot lot = LotOf(*layout);
    LevelSolver::Limits limits;
    limits.search = LevelSolver::Search::FewestWaitingFirst;
    limits.maxStates = 50'000;
    const LevelSolver::Result result = LevelSolver::Solve(lot, limits);
    ASSERT_EQ(result.outcome, LevelSolver::Outcome::Solved);
    PlaySession session(1);
    session.Build(*layout);
    const SolutionReplay::Result replay = SolutionReplay::Play(session, lot, MovesOf(result));
    EXPECT_TRUE(replay.won) << replay.problem << "\n" << session.SnapshotText();
    const int time = level.entry ? level.entry->time : PlaySession::kDefaultTime;
    EXPECT_LE(replay.seconds, static_cast<float>(time));
    std::printf("%s: %zu moves, %zu states explored, %.3f s solving, %.1f s of game time replayed, "
                "%.0f %% of the clock of %d s left\n",
                level.name.c_str(), result.solution.size(), result.statesExplored, result.seconds,
                replay.seconds, 100.0f * (1.0f - replay.seconds / time), time);
    if (!level.entry || level.entry->id < kWrongMovesLoseFrom) {
        return;
    }
    // from there on every level holds a move, first or from a state along the solution, that loses it:
    // after it the level cannot be won, or not inside its clock
    const float clock = static_cast<float>(time);
    const LevelSolver::FirstMoves first = LevelSolver::LosingFirstMoves(lot, limits, clock);
    std::printf("%s: %d of %d first moves lose, %d of them too slow\n", level.name.c_str(), first.losing,
                first.moves, first.tooSlow);
    std::optional<LevelSolver::LosingMove> losing =
        LevelSolver::FindLosingMove(lot, result.solution, limits, clock);
    if (!losing) {
        // the moves beside the shortest solution, which `solve --losing-moves` judges
        LevelSolver::Limits breadthFirst;
        breadthFirst.maxStates = 200'000;
        const LevelSolver::Result shortest = LevelSolver::Solve(lot, breadthFirst);
        ASSERT_EQ(shortest.outcome, LevelSolver::Outcome::Solved);
        losing = LevelSolver::FindLosingMove(lot, shortest.solution, limits, clock);
    }
    ASSERT_TRUE(losing.has_value()) << "no move found that leaves the level lost";
    std::printf("%s: a move after %zu of the solution's loses it (%s)\n", level.name.c_str(), losing->after,
                LevelSolver::OutcomeName(losing->outcome));
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return info.param.name; });

struct Unwinnable {
    const char* name;
    LevelData layout;
};

void PrintTo(const Unwinnable& c, std::ostream* os) {
    *os << c.name;
}

class LevelSolverUnwinnable : public ::testing::TestWithParam<Unwinnable> {};

TEST_P(LevelSolverUnwinnable, IsProvenByExploringEveryReachableState) {
    const SolverLot lot = LotOf(GetParam().layout);
    const LevelSolver::Result result = LevelSolver::Solve(lot);
    EXPECT_EQ(result.outcome, LevelSolver::Outcome::Unwinnable);
    EXPECT_TRUE(result.solution.empty());
    EXPECT_EQ(result.statesExplored, result.statesStored);
    // without a clock to cut it the fastest search explores the same states: unwinnable, not too slow
    EXPECT_EQ(LevelSolver::Fastest(lot, lot.Start(), LevelSolver::kNoClock, {}).outcome,
              LevelSolver::Outcome::Unwinnable);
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
                                                {PeopleEntry("Blue", 12), PeopleEntry("Red", 12)})},
        // every queue's head wants the upper deck, which opens only once the lower deck is full
        Unwinnable{"UpperDeckBeforeTheLower", TestLayout(3, 3, {DoubleDecker(0, 0, "Blue", "Red")},
                                                         {PeopleEntry("Red", 12), PeopleEntry("Blue", 12)})},
        // the crowd boards only a vertical bus beside it, and the cell beside it is blocked
        Unwinnable{"CrowdWithNoSideToBoardFrom",
                   TestLayout(2, 3, {BusItem(1, 0, "Red", "Short", "Vertical")}, {PeopleEntry("Red", 6)},
                              R"(, "PeopleAreas": [{"Position": [0, 1], "Color": "Red"}],
                                 "Obstacles": [{"position": [1, 1], "isGroundObstacle": false, "obstacleId": 0}])")}),
    [](const auto& info) { return std::string(info.param.name); });

// The padlocked red bus walls the yellow one in and opens only for a red passenger; the first reds come
// before the yellows, so a move that lets them reach the other red bus first leaves the yellows for good.
LevelData PadlockTrap() {
    return TestLayout(4, 3,
                      {BusItem(0, 0, "Yellow"), BusItem(1, 0, "Blue", "Short", "Horizontal", "Static"),
                       BusItem(0, 1, "Red", "Short", "Horizontal", "Lock"), BusItem(3, 0, "Red"),
                       BusItem(3, 1, "Blue"), BusItem(0, 2, "Blue")},
                      {PeopleEntry("Red", 12), PeopleEntry("Yellow", 12), PeopleEntry("Red", 12)});
}

TEST(LevelSolver, FindsTheMovesThatLeaveALevelLost) {
    const SolverLot lot = LotOf(PadlockTrap());
    const LevelSolver::Result result = LevelSolver::Solve(lot);
    ASSERT_EQ(result.outcome, LevelSolver::Outcome::Solved);
    const LevelSolver::FirstMoves first = LevelSolver::LosingFirstMoves(lot, {});
    EXPECT_GT(first.losing, 0);
    EXPECT_LT(first.losing, first.moves) << "the right first moves still win";
    EXPECT_EQ(first.undecided, 0);
    const std::optional<LevelSolver::LosingMove> losing =
        LevelSolver::FindLosingMove(lot, result.solution, {});
    ASSERT_TRUE(losing.has_value());
    EXPECT_EQ(losing->after, 0u) << "a first move already loses";
    EXPECT_EQ(LevelSolver::Solve(lot, lot.Apply(lot.Start(), losing->move), {}).outcome,
              LevelSolver::Outcome::Unwinnable);
    // the moves from the states along the solution count the first moves too
    EXPECT_GE(LevelSolver::LosingMovesAlong(lot, result.solution, {}).losing, first.losing);
}

TEST(LevelSolver, FindsNoLosingMoveWhereEveryMoveCanBeTakenBack) {
    const SolverLot lot =
        LotOf(TestLayout(3, 3, {BusItem(2, 2, "Red"), BusItem(0, 0, "Blue")}, {PeopleEntry("Blue", 12)}));
    const LevelSolver::Result result = LevelSolver::Solve(lot);
    ASSERT_EQ(result.outcome, LevelSolver::Outcome::Solved);
    EXPECT_FALSE(LevelSolver::FindLosingMove(lot, result.solution, {}).has_value());
    EXPECT_EQ(LevelSolver::LosingMovesAlong(lot, result.solution, {}).losing, 0);
}

// A tunnel at the far end of a long lot lets out two blue buses for the 24 blue passengers. Each bus
// takes its twelve wherever it is put, but the farther from the station, the longer they walk: put at the
// station, a bus is filled in 0.55 s; at the tunnel's mouth, (0, 0), in 2.35 s.
LevelData TwoBusesFromAFarTunnel() {
    return TestLayout(
        2, 12, {}, {PeopleEntry("Blue", 24)},
        R"(, "Spawners": [{"position": [1, 0], "colors": ["Blue", "Blue"], "direction": "Horizontal"}])");
}

constexpr float kTightClock = 2.5f; // seconds: the mouth's 2.35 s leave too little for the second bus

SolverLot::Move FirstMoveTo(const SolverLot& lot, glm::ivec2 cell) {
    for (const SolverLot::Move& move : lot.Moves(lot.Start())) {
        if (move.to() == cell) {
            return move;
        }
    }
    ADD_FAILURE() << "no first move to (" << cell.x << ", " << cell.y << ")";
    return {};
}

TEST(LevelSolver, FastestFindsTheLeastWalkingAndProvesThatNothingFasterWins) {
    const LevelData layout = TwoBusesFromAFarTunnel();
    const SolverLot lot = LotOf(layout);
    const LevelSolver::Result shortest = LevelSolver::Solve(lot);
    const LevelSolver::Result fastest = LevelSolver::Fastest(lot, lot.Start(), LevelSolver::kNoClock, {});
    ASSERT_EQ(fastest.outcome, LevelSolver::Outcome::Solved);
    EXPECT_LT(fastest.GameSeconds(), shortest.GameSeconds()) << "the shortest puts the buses by the tunnel";
    EXPECT_EQ(LevelSolver::Fastest(lot, lot.Start(), fastest.GameSeconds() - 0.01f, {}).outcome,
              LevelSolver::Outcome::TooSlow);
    EXPECT_EQ(LevelSolver::Fastest(lot, lot.Start(), fastest.GameSeconds(), {}).outcome,
              LevelSolver::Outcome::Solved);
    PlaySession session(1);
    session.Build(layout);
    const SolutionReplay::Result replay = SolutionReplay::Play(session, lot, MovesOf(fastest));
    EXPECT_TRUE(replay.won) << replay.problem << "\n" << session.SnapshotText();
}

struct JudgedMove {
    const char* name;
    glm::ivec2 to; // of the first bus out of the tunnel
    float clock;
    LevelSolver::Outcome outcome;
};

void PrintTo(const JudgedMove& c, std::ostream* os) {
    *os << c.name;
}

class LevelSolverJudgesAMove : public ::testing::TestWithParam<JudgedMove> {};

TEST_P(LevelSolverJudgesAMove, ByWhetherAnyPlayStillWinsInsideTheClockLeft) {
    const SolverLot lot = LotOf(TwoBusesFromAFarTunnel());
    SolverLot::Walks walks;
    const SolverLot::State after = lot.Apply(lot.Start(), FirstMoveTo(lot, GetParam().to), &walks);
    EXPECT_EQ(LevelSolver::Judge(lot, after, GetParam().clock - walks.seconds, {}), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSolverJudgesAMove,
    ::testing::Values(
        JudgedMove{"AtTheStationInsideTheClock", {1, 11}, kTightClock, LevelSolver::Outcome::Solved},
        // slower than at the station, still inside the clock
        JudgedMove{"NearTheStationInsideTheClock", {0, 10}, kTightClock, LevelSolver::Outcome::Solved},
        JudgedMove{"AtTheMouthTooSlow", {0, 0}, kTightClock, LevelSolver::Outcome::TooSlow},
        JudgedMove{"BesideTheMouthTooSlow", {1, 1}, kTightClock, LevelSolver::Outcome::TooSlow},
        JudgedMove{"AtTheMouthWithoutAClock", {0, 0}, LevelSolver::kNoClock, LevelSolver::Outcome::Solved}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSolver, CountsTheMovesThatLoseOnlyByTheClock) {
    const SolverLot lot = LotOf(TwoBusesFromAFarTunnel());
    EXPECT_EQ(LevelSolver::LosingFirstMoves(lot, {}).losing, 0) << "without a clock every move still wins";
    const LevelSolver::FirstMoves first = LevelSolver::LosingFirstMoves(lot, {}, kTightClock);
    EXPECT_GT(first.tooSlow, 0);
    EXPECT_EQ(first.losing, first.tooSlow) << "none is unwinnable";
    EXPECT_LT(first.losing, first.moves) << "the buses put near the station still win";
    EXPECT_EQ(first.undecided, 0);
    const LevelSolver::Result fastest = LevelSolver::Fastest(lot, lot.Start(), LevelSolver::kNoClock, {});
    const std::optional<LevelSolver::LosingMove> losing =
        LevelSolver::FindLosingMove(lot, fastest.solution, {}, kTightClock);
    ASSERT_TRUE(losing.has_value());
    EXPECT_EQ(losing->outcome, LevelSolver::Outcome::TooSlow);
    // along the fastest play on a clock of just its time, each of its own moves still wins, so it is
    // not among the moves that lose
    const float exact = fastest.GameSeconds();
    const LevelSolver::FirstMoves along = LevelSolver::LosingMovesAlong(lot, fastest.solution, {}, exact);
    EXPECT_LE(along.losing, along.moves - static_cast<int>(fastest.solution.size()));
}

// Lots the solver wins in a known number of moves; its solution played through the pointer wins too.
struct Solvable {
    const char* name;
    LevelData layout;
    size_t moves;
};

void PrintTo(const Solvable& c, std::ostream* os) {
    *os << c.name;
}

class LevelSolverSolvable : public ::testing::TestWithParam<Solvable> {};

TEST_P(LevelSolverSolvable, InTheShortestMovesAndTheGameAgrees) {
    const SolverLot lot = LotOf(GetParam().layout);
    const LevelSolver::Result result = LevelSolver::Solve(lot);
    ASSERT_EQ(result.outcome, LevelSolver::Outcome::Solved);
    EXPECT_EQ(result.solution.size(), GetParam().moves);
    PlaySession session(1);
    session.Build(GetParam().layout);
    const SolutionReplay::Result replay = SolutionReplay::Play(session, lot, MovesOf(result));
    EXPECT_TRUE(replay.won) << replay.problem << "\n" << session.SnapshotText();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSolverSolvable,
    ::testing::Values(
        // the lower deck's blue first, then the red of the upper deck, all from the start
        Solvable{"DoubleDeckerLowerThenUpper",
                 TestLayout(3, 3, {DoubleDecker(0, 0, "Blue", "Red")},
                            {PeopleEntry("Blue", 12), PeopleEntry("Red", 12)}),
                 0},
        // the red bus must stand above or below the crowd; the queue's red fill the rest of it
        Solvable{
            "CrowdBoardsTheBusPutBelowIt",
            TestLayout(3, 4, {BusItem(2, 0, "Red"), BusItem(1, 3, "Blue", "Short", "Vertical", "Static")},
                       {PeopleEntry("Red", 6)}, R"(, "PeopleAreas": [{"Position": [0, 2], "Color": "Red"}])"),
            1},
        // the upper deck is red and the crowd red: the crowd boards when the deck switches beside it
        Solvable{"CrowdBoardsAnUpperDeck",
                 TestLayout(3, 4, {DoubleDecker(1, 0, "Blue", "Red")},
                            {PeopleEntry("Blue", 12), PeopleEntry("Red", 6)},
                            R"(, "PeopleAreas": [{"Position": [1, 2], "Color": "Red"}])"),
                 1},
        // the blue bus fills at the start and must then move off the red one's only door; the green
        // passengers sent after its last one sit first, and the game lifts it only once that one has too
        Solvable{"FullBusMovedOnceItsPassengersSit",
                 TestLayout(6, 5,
                            {BusItem(0, 0, "Red"), BusItem(1, 0, "Blue", "Short", "Horizontal", "Static"),
                             BusItem(0, 1, "Blue"), BusItem(4, 4, "Green")},
                            {PeopleEntry("Blue", 12), PeopleEntry("Green", 3)},
                            R"(, "queues": [{"position": [5, 2], "direction": "Right",
                                 "passengers": [{"color": "Red", "count": 12}]}])"),
                 1},
        // the padlock's way is cleared first, its bus then moved off the yellow one's, then the other red
        // bus let out
        Solvable{"PadlockOpenedBeforeTheOtherRedBus", PadlockTrap(), 3}),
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
        // the lower deck's blue fill it while the main queues still send red; the deck then calls, and the
        // side queue stopped at its head boards the upper deck before the main queues' green come to it, so
        // theirs go on to the far green bus
        Dispatch{"UpperDeckCallsTheStoppedQueue",
                 TestLayout(5, 5,
                            {R"({"position": [4, 1], "direction": "Vertical", "busType": "DoubleLong",
                                 "ColorList": ["Blue", "Green"]})",
                             BusItem(1, 2, "Red", "VeryLong"), BusItem(0, 4, "Red", "Long"),
                             BusItem(0, 0, "Green")},
                            {PeopleEntry("Blue", 12), PeopleEntry("Red", 60), PeopleEntry("Green", 3)},
                            R"(, "queues": [{"position": [4, 1], "direction": "Right",
                                 "passengers": [{"color": "Green", "count": 12}]}])")},
        // an additional queue from the left boards a vertical bus on its head cell
        Dispatch{"SideQueue",
                 TestLayout(3, 3, {BusItem(0, 1, "Green", "Short", "Vertical"), BusItem(1, 0, "Green")},
                            {PeopleEntry("Green", 3)},
                            R"(, "queues": [{"position": [0, 1], "direction": "Left",
                                 "passengers": [{"color": "Green", "count": 5}]}])")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
