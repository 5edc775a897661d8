#pragma once

#include "content/solver/SolverLot.h"

#include <cstddef>
#include <vector>

// Breadth-first search over the states of a lot: the first winning state it meets is reached by a
// shortest sequence of moves. States already seen are found by a hash of the lot's bytes. The search
// ends with a solution, with every reachable state explored and none winning (the level cannot be won),
// or at its bound of states or memory.
class LevelSolver {
public:
    struct Limits {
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
        std::vector<Step> solution; // shortest, when solved; empty when the level starts won
        size_t statesExplored = 0;  // states whose moves were all tried
        size_t statesStored = 0;    // distinct states met
        size_t bytesUsed = 0;       // memory held by the search at its end, estimated
        double seconds = 0.0;       // wall time of the search
        // Game time of the solution: the passengers' walks after each move (drags not counted).
        float GameSeconds() const;
    };

    static Result Solve(const SolverLot& lot, const Limits& limits);
    static Result Solve(const SolverLot& lot) { return Solve(lot, Limits{}); }
    static const char* OutcomeName(Outcome outcome);
};
