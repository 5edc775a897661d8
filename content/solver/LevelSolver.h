#pragma once

#include "content/solver/SolverLot.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

// Search over the states of a lot. Breadth first, the first winning state it meets is reached by a
// shortest sequence of moves; fewest waiting first, it finds some winning sequence after far fewer states,
// which proves a lot solvable cheaply; by the game time of the passengers' walks, the first winning state is
// reached fastest. States already seen are found by a hash of the lot's bytes. The search ends with a
// solution, with every reachable state explored and none winning (the level cannot be won), with every
// state reachable inside a clock explored and none winning (too slow), or at its bound of states or memory.
class LevelSolver {
public:
    enum class Search { Shortest, FewestWaitingFirst };
    struct Limits {
        Search search = Search::Shortest;
        size_t maxStates = 2'000'000;
        size_t maxBytes = size_t{1} << 30; // of stored states and their bookkeeping
    };
    enum class Outcome { Solved, Unwinnable, TooSlow, BoundReached };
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
    // A fastest winning sequence from `start` by the game time of the passengers' walks, searched in order
    // of that time and cut at `within` seconds: solved when one wins inside them, too slow when every state
    // reached inside them was explored and none wins, unwinnable when that was every reachable state. Drags
    // count no time, so a play's game time is at least the walks' and "too slow" holds for every play.
    static Result Fastest(const SolverLot& lot, const SolverLot::State& start, float within,
                          const Limits& limits);
    // How the lot stands at `state` with `clockLeft` seconds on the clock: solved (still won inside them),
    // unwinnable, too slow, or the bound reached. A fewest-waiting-first solution inside the clock settles
    // it cheaply; only when that one is too slow is the fastest sought.
    static Outcome Judge(const SolverLot& lot, const SolverLot::State& state, float clockLeft, Limits limits);

    static constexpr float kNoClock = std::numeric_limits<float>::infinity();
    // How many of the first moves lose the level on a clock of `clock` seconds: after them it can no
    // longer be won, or no longer inside the clock. Each is settled by a search of its own (Judge).
    struct FirstMoves {
        int moves = 0;
        int losing = 0;    // unwinnable or too slow
        int tooSlow = 0;   // of those, the ones still winnable but not inside the clock
        int undecided = 0; // the bound was reached
    };
    static FirstMoves LosingFirstMoves(const SolverLot& lot, const Limits& limits, float clock = kNoClock);
    // The same for the moves a player can make from each state along a winning sequence `path`, the
    // start included, with the clock less the walks of the path's moves made: the moves that step aside
    // from it and leave the level lost.
    static FirstMoves LosingMovesAlong(const SolverLot& lot, const std::vector<Step>& path,
                                       const Limits& limits, float clock = kNoClock);
    // The first move found that loses the level, from the start or from a state along `path`: how many of
    // the path's moves were made before it, the move, and how it loses (unwinnable or too slow).
    struct LosingMove {
        size_t after = 0;
        SolverLot::Move move;
        Outcome outcome = Outcome::Unwinnable;
    };
    static std::optional<LosingMove> FindLosingMove(const SolverLot& lot, const std::vector<Step>& path,
                                                    const Limits& limits, float clock = kNoClock);
    static const char* OutcomeName(Outcome outcome);
};
