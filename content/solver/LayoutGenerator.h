#pragma once

#include "content/solver/LevelSolver.h"
#include "game/flow/LevelData.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

// Drafts of levels for designers: random lots of the given size made of the given pieces, each kept only
// when the solver proves it solvable in at least the asked number of moves. The same options and seed
// give the same layout.
class LayoutGenerator {
public:
    // The pieces a draft may hold; buses of the kinds named, and among them static, padlocked and muddy
    // ones; obstacles, tunnels, a people area and a side queue on the lot.
    enum class Piece {
        Short,
        Long,
        VeryLong,
        DoubleDecker,
        Static,
        Locked,
        Muddy,
        Obstacles,
        Tunnels,
        Crowd,
        SideQueue
    };

    struct Options {
        uint32_t seed = 1;
        int width = 5;
        int height = 6;
        std::set<Piece> pieces{Piece::Short, Piece::Long};
        int minMoves = 1;
        bool losingMove = false;   // keep only lots where some move, first or from a state along the
                                   // shortest solution, leaves the level unwinnable
        int fillPercent = 0;       // share of the cells the pieces take; 0: from 55 to 75 % at random
        int attempts = 3000;       // lots drawn before giving up
        size_t maxStates = 20'000; // solver bound for each lot drawn
    };
    struct Result {
        std::optional<LevelData> layout;
        LevelSolver::Result solution; // of the layout kept
        int attempts = 0;             // lots drawn
        std::string problem;          // why there is no layout
    };

    // "short,long,static" and so on; false with the unknown name in `error`.
    static bool ParsePieces(const std::string& list, std::set<Piece>& pieces, std::string& error);
    // Every piece's name, comma-separated.
    static std::string PieceNames();
    static Result Generate(const Options& options);
};
