#pragma once

#include "content/solver/SolverLot.h"

#include <cstddef>
#include <optional>
#include <vector>

// Search over the states of a lot. Breadth first, the first winning state it meets is reached by a
// shortest sequence of moves; fewest waiting first, it finds some winning sequence after far fewer states,
// which proves a lot solvable cheaply. States already seen are found by a hash of the lot's bytes. The search
// ends with a solution, with every reachable state explored and none winning (the level cannot be won),
// or at its bound of states or memory.
class LevelSolver {
public:
    enum class Search { Shortest, FewestWaitingFirst };
    struct Limits {
        Search search = Search::Shortest;
        size_t maxStates = 2'000'000;
        size_t maxBytes = size_t{1} << 30; // of stored states and their bookkeeping
    };
    enum class Outcome { Solved, Unwinnable, BoundReached };
    struct Step {
        SolverLot::Move move;
        SolverLot::Walks walks; // what the passengers did after it
    };
    struct Result {
        Outcome outcome = Outcome::BoundReached;
        std::vector<Step> solution; // when solved (shortest, if searched so); empty when the level starts won
        size_t statesExplored = 0;  // states whose moves were all tried
        size_t statesStored = 0;    // distinct states met
        size_t bytesUsed = 0;       // memory held by the search at its end, estimated
        double seconds = 0.0;       // wall time of the search
        // Game time of the solution: the passengers' walks after each move (drags not counted).
        float GameSeconds() const;
    };

    static Result Solve(const SolverLot& lot, const Limits& limits) {
        return Solve(lot, lot.Start(), limits);
    }
    static Result Solve(const SolverLot& lot) { return Solve(lot, Limits{}); }
    // The same from a state of the lot reached by play.
    static Result Solve(const SolverLot& lot, const SolverLot::State& start, const Limits& limits);
    // How many of the first moves leave a lot that can no longer be won, each settled by a search of its
    // own (fewest waiting first, within the limits).
    struct FirstMoves {
        int moves = 0;
        int losing = 0;
        int undecided = 0; // the bound was reached
    };
    static FirstMoves LosingFirstMoves(const SolverLot& lot, Limits limits);
    // The same for the moves a player can make from each state along a winning sequence `path`, the
    // start included: the moves that step aside from it and leave the level lost.
    static FirstMoves LosingMovesAlong(const SolverLot& lot, const std::vector<Step>& path, Limits limits);
    // The first move found that leaves the level lost, from the start or from a state along `path`: how
    // many of the path's moves were made before it, and the move.
    struct LosingMove {
        size_t after = 0;
        SolverLot::Move move;
    };
    static std::optional<LosingMove> FindLosingMove(const SolverLot& lot, const std::vector<Step>& path,
                                                    Limits limits);
    static const char* OutcomeName(Outcome outcome);
};
