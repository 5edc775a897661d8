// `curbside generate [--seed N] [--size WxH] [--features LIST] [--moves MIN] [--losing] [--fill PERCENT]
// [--attempts N] [--max-states N] [--out FILE]`: draws random lots of the given pieces until the solver
// proves one solvable in at least MIN moves, and writes it.

#include "app/CommandRegistry.h"
#include "content/solver/LayoutGenerator.h"
#include "game/flow/LevelLoader.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

// Raw flag values. The two search limits take their defaults from the generator's own options, so
// the help text shows the same numbers.
struct GenerateRun {
    std::string size = "5x6";
    std::string features = "short,long";
    int moves = 1;
    bool losing = false;
    int fill = 0;
    int attempts = LayoutGenerator::Options{}.attempts;
    size_t maxStates = LayoutGenerator::Options{}.maxStates;
    std::string out;
};

// The exit code is 2 for a bad size, bad pieces or a file that fails to write, 1 when the
// generator returns no layout, and 0 otherwise.
int Run(const GenerateRun& run, const AppOptions& options) {
    LayoutGenerator::Options generate;
    // Without --seed this is 1, whatever options.seed holds.
    generate.seed = options.seedGiven ? options.seed : 1;
    generate.minMoves = run.moves;
    generate.losingMove = run.losing;
    generate.fillPercent = run.fill;
    generate.attempts = run.attempts;
    generate.maxStates = run.maxStates;
    char x = 0;
    std::istringstream size(run.size);
    // For "5x6" the stream yields 5, 'x' and 6 and reaches its end while reading the last digit,
    // which sets eof. "5x6a" stops before the 'a', so eof stays unset and the size is refused. On
    // the cell limit, 2x127 makes 254 and passes, while 15x17 makes 255 and does not.
    if (!(size >> generate.width >> x >> generate.height) || x != 'x' || !size.eof() || generate.width < 2 ||
        generate.height < 2 || generate.width * generate.height > 254) {
        std::cerr << "--size: expected WxH with sides of 2 or more and at most 254 cells, found \""
                  << run.size << "\"\n";
        return 2;
    }
    std::string error;
    if (!LayoutGenerator::ParsePieces(run.features, generate.pieces, error)) {
        std::cerr << "--features: " << error << '\n';
        return 2;
    }
    const LayoutGenerator::Result result = LayoutGenerator::Generate(generate);
    if (!result.layout) {
        std::cerr << result.problem << '\n';
        return 1;
    }
    const std::string json = LevelLoader::ToJson(*result.layout);
    if (run.out.empty()) {
        std::cout << json << '\n';
    } else {
        std::ofstream file(run.out, std::ios::binary | std::ios::trunc);
        file << json << '\n';
        // A failed open leaves the stream in its fail state and the write does not clear it, so
        // this one test reports that case as well.
        if (!file) {
            std::cerr << run.out << ": could not be written\n";
            return 2;
        }
    }
    // The summary goes to stderr so that stdout carries nothing but the layout's JSON and can be
    // piped or redirected.
    std::cerr << "solvable in " << result.solution.solution.size() << " moves ("
              << result.solution.statesExplored << " states explored), found after " << result.attempts
              << " lots drawn\n";
    return 0;
}

// Initialising this constant is what registers the command, before the command line is parsed.
const bool registered = RegisterCommand([](CLI::App& app, const AppOptions& options, int& exitCode) {
    // kept alive past parsing: the callback runs once the whole command line is read
    static auto run = std::make_unique<GenerateRun>();
    CLI::App* command = app.add_subcommand(
        "generate",
        "Draw a layout of the given pieces that the solver proves solvable in at least MIN moves");
    command->add_option("--size", run->size, "Lot size as WxH")->capture_default_str();
    command->add_option("--features", run->features, "Pieces to use: " + LayoutGenerator::PieceNames())
        ->capture_default_str();
    command->add_option("--moves", run->moves, "Least moves the shortest solution must take")
        ->check(CLI::Range(1, 50))
        ->capture_default_str();
    command->add_flag("--losing", run->losing,
                      "Keep only a lot where some move, first or along the solution, leaves it unwinnable");
    command->add_option("--fill", run->fill, "Percent of the cells the pieces take (0: 55 to 75 at random)")
        ->check(CLI::Range(0, 95));
    command->add_option("--attempts", run->attempts, "Lots drawn before giving up")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    // Both bounds are written as size_t so that Range deduces a single type, the same as maxStates
    // has.
    command->add_option("--max-states", run->maxStates, "Solver bound, in states stored, for each lot drawn")
        ->check(CLI::Range(size_t{1}, size_t{100'000'000}))
        ->capture_default_str();
    command->add_option("--out", run->out, "Write the layout to this file instead of printing it");
    // options and exitCode are held by reference and must still exist when the callback runs; run
    // is static and needs no capture.
    command->callback([&options, &exitCode] { exitCode = Run(*run, options); });
});

} // namespace
