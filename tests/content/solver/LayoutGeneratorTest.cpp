/*
 * Drafts layouts from a seed and options and checks them with the game's validator and the solver,
 * which share no result with the generator but the layout. The other tests cover side queues on a
 * tiny lot and the parsing of piece lists.
 */
#include "content/solver/LayoutGenerator.h"

#include "content/solver/SolverLot.h"
#include "game/flow/LevelValidator.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutGenerator, DraftsALayoutThatValidatesAndNeedsTheAskedMoves) {
    LayoutGenerator::Options options;
    options.seed = 1;
    options.width = 4;
    options.height = 5;
    options.minMoves = 3;
    const LayoutGenerator::Result result = LayoutGenerator::Generate(options);
    ASSERT_TRUE(result.layout.has_value()) << result.problem;
    EXPECT_TRUE(LevelValidator::Check(*result.layout).empty());
    // solved again from the layout alone, not from the generator's own search
    std::string error;
    std::optional<SolverLot> lot = SolverLot::FromLayout(*result.layout, error);
    ASSERT_TRUE(lot.has_value()) << error;
    const LevelSolver::Result solved = LevelSolver::Solve(*lot);
    ASSERT_EQ(solved.outcome, LevelSolver::Outcome::Solved);
    // At least the three moves asked for in minMoves; a draft that needs more is fine too.
    EXPECT_GE(solved.solution.size(), 3u);
}

// on a lot of two loads the side queue still gets one of them
TEST(LayoutGenerator, GivesASideQueueALoadOnASmallLot) {
    int sideQueues = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        LayoutGenerator::Options options;
        options.seed = seed;
        options.width = 3;
        options.height = 3;
        options.pieces = {LayoutGenerator::Piece::Short, LayoutGenerator::Piece::SideQueue};
        options.fillPercent = 25;
        options.attempts = 1;
        const LayoutGenerator::Result result = LayoutGenerator::Generate(options);
        // With a single attempt a seed may yield no layout; the empty list then skips it instead
        // of failing the test.
        for (const QueueInfo& queue : result.layout ? result.layout->queues : std::vector<QueueInfo>{}) {
            EXPECT_FALSE(queue.passengers.empty()) << "seed " << seed;
            ++sideQueues;
        }
    }
    // Without this the test would pass even if no seed ever produced a side queue.
    EXPECT_GT(sideQueues, 0);
}

TEST(LayoutGenerator, RefusesUnknownPiecesAndPiecesWithoutABus) {
    std::set<LayoutGenerator::Piece> pieces;
    std::string error;
    EXPECT_FALSE(LayoutGenerator::ParsePieces("short,wings", pieces, error));
    EXPECT_NE(error.find("\"wings\""), std::string::npos) << error;
    // Both names are known, but neither brings a bus, so the list as a whole is refused.
    EXPECT_FALSE(LayoutGenerator::ParsePieces("static,obstacles", pieces, error));
    EXPECT_TRUE(LayoutGenerator::ParsePieces("long,static,locked", pieces, error)) << error;
    // The set is the one handed to the refused calls, so exactly three also shows that "short"
    // from the first list did not stay behind.
    EXPECT_EQ(pieces.size(), 3u);
}

} // namespace
