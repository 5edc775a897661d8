// `curbside solve LEVEL [--json] [--max-states N] [--fast] [--losing-moves [--clock S]] [--check]`: searches
// the lot's states for a shortest winning sequence of moves, proves that none wins, or says that its bound
// was reached; with --losing-moves it also counts the moves that lose the level, unwinnable or too slow for
// its clock.

#include "app/CommandRegistry.h"
#include "content/PlaySession.h"
#include "content/solver/LevelSolver.h"
#include "content/solver/SolutionReplay.h"
#include "game/flow/LevelData.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

// Runs one search over a layout and reports it as text or JSON. The registration at the end lets
// the command line fill a single SolveRun, which Run then reads: the layout becomes a SolverLot,
// the lot is solved, and both the tally of losing moves along the solution and the replay through
// the game start from that solution, so the search has to come first. The small functions before
// Run shape cells, buses, counts and moves for printing. The exit code tells a caller whether a
// solution was found without parsing the output.
struct SolveRun {
    std::string level;
    bool json = false;
    bool check = false;
    bool fast = false;
    bool losing = false;
    std::optional<float> clock; // seconds; the catalogue's for a shipped layout when not given
    size_t maxStates = LevelSolver::Limits{}.maxStates;
    // Held in whole MiB for the option and shifted back to bytes in Run; a default of 1572864
    // bytes would come out as 1, the half MiB dropped.
    size_t maxMegabytes = LevelSolver::Limits{}.maxBytes >> 20;
};

std::string Cell(glm::ivec2 cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

std::string BusName(const SolverLot& lot, int bus) {
    const SolverLot::BusSpec& spec = lot.buses[bus];
    // Indexed by the bus's length in cells, with an empty entry at 0: 2 cells read "long". The
    // length is not checked here, so it must lie within 0 to 3, and a longer bus needs an entry of
    // its own.
    static const char* const kinds[] = {"", "short", "long", "very long"};
    if (spec.upperColor != ColorsEnum::None) {
        return EnumName(spec.color) + "/" + EnumName(spec.upperColor) + " double-decker " +
               std::to_string(bus);
    }
    return EnumName(spec.color) + " " + kinds[spec.cells] + " bus " + std::to_string(bus);
}

// The too slow are counted within the losing, so the unwinnable are what is left: 5 losing with 2
// too slow give 3 unwinnable.
nlohmann::json CountJson(const LevelSolver::FirstMoves& count) {
    return {{"moves", count.moves},
            {"losing", count.losing},
            {"unwinnable", count.losing - count.tooSlow},
            {"too_slow", count.tooSlow},
            {"undecided", count.undecided}};
}

// With 6 moves, 4 losing, 1 of them too slow and 2 undecided it gives "4 of 6 lose (3 unwinnable,
// 1 too slow), 2 undecided"; the bracket and the tail are left out when their counts are zero.
std::string CountText(const LevelSolver::FirstMoves& count) {
    std::string text = std::to_string(count.losing) + " of " + std::to_string(count.moves) + " lose";
    if (count.losing > 0) {
        text += " (" + std::to_string(count.losing - count.tooSlow) + " unwinnable, " +
                std::to_string(count.tooSlow) + " too slow)";
    }
    if (count.undecided > 0) {
        text += ", " + std::to_string(count.undecided) + " undecided";
    }
    return text;
}

// The clock the losing moves are judged on: the one given, else the tightest the catalogue plays a shipped
// layout with, else none (only unwinnable moves lose).
float ClockOf(const SolveRun& run) {
    if (run.clock) {
        return *run.clock;
    }
    // A level that is not a layout name, or that the catalogue does not hold, falls through to no
    // clock at all.
    if (PlaySession::IsLayoutName(run.level)) {
        if (const auto place = PlaySession::FindInCatalogue(run.level)) {
            return static_cast<float>(place->entry.time);
        }
    }
    return LevelSolver::kNoClock;
}

nlohmann::json MovesJson(const LevelSolver::Result& result) {
    // Made an array from the start, so a search without a solution prints [] rather than the null
    // of a default value.
    nlohmann::json moves = nlohmann::json::array();
    for (const LevelSolver::Step& step : result.solution) {
        nlohmann::json route = nlohmann::json::array();
        for (glm::ivec2 cell : step.move.route) {
            route.push_back({cell.x, cell.y});
        }
        moves.push_back({{"bus", step.move.bus},
                         {"from", {step.move.from().x, step.move.from().y}},
                         {"to", {step.move.to().x, step.move.to().y}},
                         {"route", route},
                         {"passengers_sent", step.walks.sent},
                         {"seconds", step.walks.seconds}});
    }
    return moves;
}

// Gives back the exit code: 2 when the layout cannot be found or turned into a lot, 3 when a
// replay did not win, else 0 for a solution and 1 for anything short of one.
int Run(const SolveRun& run, const AppOptions& options) {
    std::string error;
    std::optional<LevelData> layout = PlaySession::FindLayout(run.level, error);
    if (!layout) {
        std::cerr << error << '\n';
        return 2;
    }
    std::optional<SolverLot> lot = SolverLot::FromLayout(*layout, error);
    if (!lot) {
        std::cerr << run.level << ": " << error << '\n';
        return 2;
    }
    // The same limits go to the search and to the losing-move calls below, so --fast and the two
    // bounds shape those as well.
    LevelSolver::Limits limits;
    limits.maxStates = run.maxStates;
    limits.maxBytes = run.maxMegabytes << 20;
    limits.search = run.fast ? LevelSolver::Search::FewestWaitingFirst : LevelSolver::Search::Shortest;
    const LevelSolver::Result result = LevelSolver::Solve(*lot, limits);
    const float clock = ClockOf(run);
    // Without --losing-moves the next three values stay at their defaults, and both reports test
    // run.losing before reading them.
    const LevelSolver::FirstMoves losing =
        run.losing ? LevelSolver::LosingFirstMoves(*lot, limits, clock) : LevelSolver::FirstMoves{};
    const LevelSolver::FirstMoves losingAlong =
        run.losing ? LevelSolver::LosingMovesAlong(*lot, result.solution, limits, clock)
                   : LevelSolver::FirstMoves{};
    const std::optional<LevelSolver::LosingMove> wrong =
        run.losing ? LevelSolver::FindLosingMove(*lot, result.solution, limits, clock) : std::nullopt;
    std::optional<SolutionReplay::Result> replay;
    // Any other outcome has no winning sequence to play, so --check then adds nothing to the
    // report or the exit code.
    if (run.check && result.outcome == LevelSolver::Outcome::Solved) {
        // The replay gets a session of its own, built from the layout rather than the lot, so the
        // solver's model is held against the game itself.
        PlaySession session(options.seed);
        session.Build(*layout);
        std::vector<SolverLot::Move> moves;
        for (const LevelSolver::Step& step : result.solution) {
            moves.push_back(step.move);
        }
        replay = SolutionReplay::Play(session, *lot, moves);
    }
    if (run.json) {
        nlohmann::json report{{"level", run.level},
                              {"outcome", LevelSolver::OutcomeName(result.outcome)},
                              {"moves", MovesJson(result)},
                              {"game_seconds", result.GameSeconds()},
                              {"states_explored", result.statesExplored},
                              {"states_stored", result.statesStored},
                              {"bytes_used", result.bytesUsed},
                              {"solver_seconds", result.seconds}};
        if (run.losing) {
            // An absent clock is written as null, the value of a default json.
            report["clock_seconds"] =
                clock == LevelSolver::kNoClock ? nlohmann::json() : nlohmann::json(clock);
            report["first_moves"] = CountJson(losing);
            report["moves_along_solution"] = CountJson(losingAlong);
            if (wrong) {
                report["losing_move"] = {{"after", wrong->after},
                                         {"bus", wrong->move.bus},
                                         {"from", {wrong->move.from().x, wrong->move.from().y}},
                                         {"to", {wrong->move.to().x, wrong->move.to().y}},
                                         {"outcome", LevelSolver::OutcomeName(wrong->outcome)}};
            }
        }
        if (replay) {
            report["replay"] = {{"won", replay->won},
                                {"game_seconds", replay->seconds},
                                {"move_seconds", replay->moveSeconds},
                                {"problem", replay->problem}};
        }
        std::cout << report.dump(2) << '\n';
    } else {
        char figures[160];
        // snprintf cuts the text at the buffer's size instead of running past it. Bytes are
        // divided by 1048576 for MiB, so 1572864 prints as 1.5.
        std::snprintf(figures, sizeof figures, "%zu states explored, %zu stored, %.1f MiB, %.3f s",
                      result.statesExplored, result.statesStored, result.bytesUsed / 1048576.0,
                      result.seconds);
        // There is no default case: an outcome added to the solver prints no line here until it
        // gets one.
        switch (result.outcome) {
        case LevelSolver::Outcome::Solved:
            std::cout << run.level << ": solved in " << result.solution.size() << " moves, "
                      << result.GameSeconds() << " s of passenger walks; " << figures << '\n';
            for (size_t i = 0; i < result.solution.size(); ++i) {
                const LevelSolver::Step& step = result.solution[i];
                std::cout << "  " << i + 1 << ". " << BusName(*lot, step.move.bus) << " "
                          << Cell(step.move.from()) << " -> " << Cell(step.move.to()) << ", "
                          << step.walks.sent << " passengers sent, " << step.walks.seconds << " s\n";
            }
            break;
        case LevelSolver::Outcome::Unwinnable:
            std::cout << run.level << ": cannot be won: every reachable state explored; " << figures << '\n';
            break;
        case LevelSolver::Outcome::TooSlow: // only a search cut at a clock ends so
            std::cout << run.level << ": cannot be won inside the clock; " << figures << '\n';
            break;
        case LevelSolver::Outcome::BoundReached:
            std::cout << run.level << ": bound reached before a solution or a proof; " << figures << '\n';
            break;
        }
        if (run.losing) {
            std::cout << "on a clock of ";
            if (clock == LevelSolver::kNoClock) {
                std::cout << "none:\n";
            } else {
                std::cout << clock << " s:\n";
            }
            std::cout << "first moves: " << CountText(losing) << '\n';
            std::cout << "moves from the states along the solution: " << CountText(losingAlong) << '\n';
            if (wrong) {
                std::cout << "  one that loses (" << LevelSolver::OutcomeName(wrong->outcome) << "), after "
                          << wrong->after << " moves of the solution: " << BusName(*lot, wrong->move.bus)
                          << " " << Cell(wrong->move.from()) << " -> " << Cell(wrong->move.to()) << '\n';
            }
        }
        if (replay) {
            std::cout << "replay: " << (replay->won ? "won" : "not won") << " after " << replay->seconds
                      << " s of game time" << (replay->problem.empty() ? "" : "; " + replay->problem) << '\n';
        }
    }
    // Tested before the outcome, since a replay exists only for a solved search, which would
    // otherwise end in 0 though the game was not won.
    if (replay && !replay->won) {
        return 3;
    }
    // Unwinnable, too slow and bound reached share 1; the printed outcome tells them apart.
    return result.outcome == LevelSolver::Outcome::Solved ? 0 : 1;
}

// The initialiser hands the setup to the registry while the program's static objects are set up;
// main calls it later with its own app, options and exit code. The callback keeps references to
// the last two, so they must outlive the parsing, as main's locals do.
const bool registered = RegisterCommand([](CLI::App& app, const AppOptions& options, int& exitCode) {
    // kept alive past parsing: the callback runs once the whole command line is read
    static auto run = std::make_unique<SolveRun>();
    CLI::App* command = app.add_subcommand(
        "solve", "Find a shortest winning sequence of moves for a layout, or prove that none wins");
    command->add_option("LEVEL", run->level, "Layout name (Level1) or layout file")->required();
    command->add_flag("--json", run->json,
                      "Print one JSON object with the outcome, the moves and the figures");
    command->add_option("--max-states", run->maxStates, "Stop after storing this many states")
        ->check(CLI::Range(size_t{1}, size_t{100'000'000}));
    command->add_option("--max-mb", run->maxMegabytes, "Stop when the search holds this many MiB")
        ->check(CLI::Range(size_t{1}, size_t{65536}));
    command->add_flag(
        "--fast", run->fast,
        "Search fewest waiting first: some winning sequence, not always a shortest, found sooner");
    command->add_flag(
        "--losing-moves", run->losing,
        "Also count the moves, first and along the solution, after which the level can no longer be won");
    // The optional stays empty unless the option is given, which is how ClockOf knows to ask the
    // catalogue. Without --losing-moves the value changes nothing.
    command
        ->add_option("--clock", run->clock,
                     "With --losing-moves: the level's clock in seconds, a move after which no play wins "
                     "inside it losing too (default: the catalogue's clock of a shipped layout)")
        ->check(CLI::PositiveNumber);
    command->add_flag("--check", run->check, "Play the solution through the game's input and report the win");
    command->callback([&options, &exitCode] { exitCode = Run(*run, options); });
});

} // namespace
