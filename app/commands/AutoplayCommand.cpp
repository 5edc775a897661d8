// `curbside autoplay [--levels N]`: plays the catalogue's levels in order headless, a simple bot dragging
// the buses through the real pointer input, and prints one line per level and the totals. It keeps its save
// and analytics in the data folder given with --data-dir, else in a throw-away folder removed at the end.

#include "app/AppOptions.h"
#include "app/CommandRegistry.h"
#include "content/AutoplayBot.h"
#include "content/AutoplayClock.h"
#include "content/GameStartup.h"
#include "content/PlaySession.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSequencer.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

namespace {

constexpr float kBetweenLevels = 0.5f;     // seconds of the drive-off shown before the next level
constexpr double kStartWallSeconds = 30.0; // for the remote sources to come in

constexpr uint32_t kDefaultSeed = 1; // without --seed

struct AutoplayRun {
    int levels = 0; // 0: the catalogue's first pass
};

// A folder of its own under the system's temporary folder, removed with everything in it at the end.
class ThrowAwayFolder {
public:
    ThrowAwayFolder()
        : path(std::filesystem::temp_directory_path() /
               fmt::format("curbside-autoplay-{}-{}", getpid(),
                           std::chrono::steady_clock::now().time_since_epoch().count())) {
        std::filesystem::create_directories(path);
    }
    ~ThrowAwayFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ThrowAwayFolder(const ThrowAwayFolder&) = delete;
    ThrowAwayFolder& operator=(const ThrowAwayFolder&) = delete;

    const std::filesystem::path path;
};

// Frames until the next level has been built; false when none comes.
bool WaitForLoad(PlaySession& session, int loads) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartWallSeconds);
    while (session.events().Count("OnLevelLoaded") < loads) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        session.Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(100)); // the fetches run on wall-clock time
    }
    return true;
}

int Run(const AutoplayRun& run, const AppOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    PlaySession session(options.seedGiven ? options.seed : kDefaultSeed);
    GameStartOptions start = StartOptions(options);
    std::optional<ThrowAwayFolder> throwAway;
    if (options.dataDirGiven) {
        engine::Log::Info("Autoplay: save and analytics in {}", start.dataDir.string());
    } else {
        // a run of its own, from the first level: the player's save stays as it is
        start.dataDir = throwAway.emplace().path;
        engine::Log::Info("Autoplay: save and analytics in the throw-away folder {}", start.dataDir.string());
    }
    std::unique_ptr<GameStartup> startup =
        GameStartup::InGameScene(session.runtime(), session.scene(), start);
    AutoplayClock& clock =
        session.runtime().scene().CreateObject("AutoplayClock").AddComponent<AutoplayClock>();
    AutoplayBot bot(session);
    const int first = startup->Save().GetInt("Level", 0); // a save given goes on from its level
    if (!WaitForLoad(session, 1)) {
        std::cerr << "autoplay: the game did not start: no level was built\n";
        return 1;
    }
    LevelSequencer& levels = *startup->levels();
    const int count = run.levels > 0 ? run.levels : static_cast<int>(levels.catalogue.levelOrder.size());
    int won = 0;
    int played = 0;
    for (int index = first; index < first + count; ++index) {
        if (index > first) {
            session.Wait(kBetweenLevels);
            startup->Save().SetInt("Level", index); // a lost level does not hold the run up
            levels.LoadNextLevel();
            if (!WaitForLoad(session, index - first + 1)) {
                break;
            }
        }
        const AutoplayBot::LevelResult result = bot.PlayLevel(clock, levels.time);
        ++played;
        won += result.won ? 1 : 0;
        std::cout << fmt::format("level {:>3}  {:<14} {:<7} {:>4} s left {:>4} moves\n", index + 1,
                                 session.scene().levelManager->CurrentLevel.name,
                                 result.won ? "won" : "failed", result.secondsLeft, result.moves);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cout << fmt::format("total: {} won of {} played, {:.1f} s of game time, {:.2f} s wall time\n", won,
                             played, session.Time(), wall);
    startup.reset();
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
