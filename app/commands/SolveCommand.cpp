// `curbside solve LEVEL [--json] [--max-states N] [--fast] [--losing-moves] [--check]`: searches the lot's
// states for a shortest winning sequence of moves, proves that none wins, or says that its bound was reached.

#include "app/CommandRegistry.h"
#include "content/PlaySession.h"
#include "content/solver/LevelSolver.h"
#include "content/solver/SolutionReplay.h"
#include "game/flow/LevelData.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

namespace {

struct SolveRun {
    std::string level;
    bool json = false;
    bool check = false;
    bool fast = false;
    bool losing = false;
    size_t maxStates = LevelSolver::Limits{}.maxStates;
    size_t maxMegabytes = LevelSolver::Limits{}.maxBytes >> 20;
};

std::string Cell(glm::ivec2 cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

std::string BusName(const SolverLot& lot, int bus) {
    const SolverLot::BusSpec& spec = lot.buses[bus];
    static const char* const kinds[] = {"", "short", "long", "very long"};
    if (spec.upperColor != ColorsEnum::None) {
        return EnumName(spec.color) + "/" + EnumName(spec.upperColor) + " double-decker " +
               std::to_string(bus);
    }
    return EnumName(spec.color) + " " + kinds[spec.cells] + " bus " + std::to_string(bus);
}

nlohmann::json MovesJson(const LevelSolver::Result& result) {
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
    LevelSolver::Limits limits;
    limits.maxStates = run.maxStates;
    limits.maxBytes = run.maxMegabytes << 20;
    limits.search = run.fast ? LevelSolver::Search::FewestWaitingFirst : LevelSolver::Search::Shortest;
    const LevelSolver::Result result = LevelSolver::Solve(*lot, limits);
    const LevelSolver::FirstMoves losing =
        run.losing ? LevelSolver::LosingFirstMoves(*lot, limits) : LevelSolver::FirstMoves{};
    const LevelSolver::FirstMoves losingAlong =
        run.losing ? LevelSolver::LosingMovesAlong(*lot, result.solution, limits) : LevelSolver::FirstMoves{};
    std::optional<SolutionReplay::Result> replay;
    if (run.check && result.outcome == LevelSolver::Outcome::Solved) {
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
            report["first_moves"] = {
                {"moves", losing.moves}, {"losing", losing.losing}, {"undecided", losing.undecided}};
            report["moves_along_solution"] = {{"moves", losingAlong.moves},
                                              {"losing", losingAlong.losing},
                                              {"undecided", losingAlong.undecided}};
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
        std::snprintf(figures, sizeof figures, "%zu states explored, %zu stored, %.1f MiB, %.3f s",
                      result.statesExplored, result.statesStored, result.bytesUsed / 1048576.0,
                      result.seconds);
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
        case LevelSolver::Outcome::BoundReached:
            std::cout << run.level << ": bound reached before a solution or a proof; " << figures << '\n';
            break;
        }
        if (run.losing) {
            const auto print = [](const char* what, const LevelSolver::FirstMoves& count) {
                std::cout << what << count.losing << " of " << count.moves << " lose"
                          << (count.undecided > 0 ? ", " + std::to_string(count.undecided) + " undecided"
                                                  : "")
                          << '\n';
            };
            print("first moves: ", losing);
            print("moves from the states along the solution: ", losingAlong);
            if (const auto wrong = LevelSolver::FindLosingMove(*lot, result.solution, limits)) {
                std::cout << "  one that loses, after " << wrong->after
                          << " moves of the solution: " << BusName(*lot, wrong->move.bus) << " "
                          << Cell(wrong->move.from()) << " -> " << Cell(wrong->move.to()) << '\n';
            }
        }
        if (replay) {
            std::cout << "replay: " << (replay->won ? "won" : "not won") << " after " << replay->seconds
                      << " s of game time" << (replay->problem.empty() ? "" : "; " + replay->problem) << '\n';
        }
    }
    if (replay && !replay->won) {
        return 3;
    }
    return result.outcome == LevelSolver::Outcome::Solved ? 0 : 1;
}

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
    command->add_flag("--check", run->check, "Play the solution through the game's input and report the win");
    command->callback([&options, &exitCode] { exitCode = Run(*run, options); });
});

} // namespace
