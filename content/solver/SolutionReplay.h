#pragma once

#include "content/solver/SolverLot.h"

#include <string>
#include <vector>

class PlaySession;

// Plays a solver's moves on the real game through its pointer input, as a player would: press on the
// bus's cell, slide through the route's cells, release, then wait for the passengers to settle, and
// compares each bus's passengers with the solver's. It is the check that the solver's model of a move
// is the game's.
class SolutionReplay {
public:
    struct Result {
        bool won = false;
        std::vector<float> moveSeconds; // game time from each press until the lot was calm again
        float seconds = 0.0f;           // game time from the first press to the win (or the give-up)
        std::string problem;            // why the replay stopped early; empty when every move was made
    };

    // The session must hold the lot's level, freshly built and calm.
    static Result Play(PlaySession& session, const SolverLot& lot, const std::vector<SolverLot::Move>& moves);
};
