// `curbside autoplay [--levels N]`: plays the whole game headless from its loading screen, a simple bot
// tapping Play on the main menu and then dragging the buses of the catalogue's levels in order through the
// real pointer input, and prints one line per level and the totals. It keeps its save and analytics in the
// data folder given with --data-dir, else in a throw-away folder removed at the end.

#include "app/AppOptions.h"
#include "app/CommandRegistry.h"
#include "app/ThrowAwayFolder.h"
#include "content/CatalogueRun.h"
#include "content/PlaySession.h"
#include "engine/platform/FileSync.h"
#include "engine/platform/Log.h"

#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr uint32_t kDefaultSeed = 1; // without --seed

struct AutoplayRun {
    int levels = 0; // 0: the catalogue's first pass
};

int Run(const AutoplayRun& run, const AppOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    GameStartOptions start = StartOptions(options);
    std::optional<ThrowAwayFolder> throwAway;
    if (options.dataDirGiven) {
        engine::Log::Info("Autoplay: save and analytics in {}", start.dataDir.string());
    } else {
        // a run of its own, from the first level: the player's save stays as it is
        start.dataDir = throwAway.emplace("autoplay").path;
        engine::FileSync::SetWaitForDisk(false); // nothing in the folder need outlast a power cut
        engine::Log::Info("Autoplay: save and analytics in the throw-away folder {}", start.dataDir.string());
    }
    PlaySession session(options.seedGiven ? options.seed : kDefaultSeed, std::move(start));
    CatalogueRun catalogue(session);
    const int first = catalogue.FirstLevel(); // a save given goes on from its level
    if (std::string problem; !catalogue.Start(&problem)) {
        std::cerr << "autoplay: the game did not start: " << problem << '\n';
        return 1;
    }
    const int count = run.levels > 0 ? run.levels : catalogue.FirstPassLength();
    int won = 0;
    int played = 0;
    for (int index = first; index < first + count; ++index) {
        const std::optional<CatalogueRun::PlayedLevel> level = catalogue.Play(index);
        if (!level) {
            break;
        }
        ++played;
        won += level->result.won ? 1 : 0;
        std::cout << fmt::format("level {:>3}  {:<14} {:<7} {:>4} s left {:>4} moves\n", index + 1,
                                 level->name, level->result.won ? "won" : "failed", level->result.secondsLeft,
                                 level->result.moves);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cout << fmt::format("total: {} won of {} played, {:.1f} s of game time, {:.2f} s wall time\n", won,
                             played, session.Time(), wall);
    return won == played && played == count ? 0 : 1;
}

const bool registered = RegisterCommand([](CLI::App& app, const AppOptions& options, int& exitCode) {
    static auto run = std::make_unique<AutoplayRun>();
    CLI::App* command =
        app.add_subcommand("autoplay", "Play the catalogue's levels in order headless with a simple bot");
    command->add_option("--levels", run->levels, "Levels to play (default: the catalogue's first pass)")
        ->check(CLI::PositiveNumber);
    command->callback([&options, &exitCode] { exitCode = Run(*run, options); });
});

} // namespace
