#include "app/AppOptions.h"
#include "app/CommandRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <CLI/CLI.hpp>

namespace {

// Runs the game itself. Until the window exists it runs headless: frames of 1/60 s, as fast as the
// machine allows, for the number of frames asked for.
int PlayGame(const AppOptions& options) {
    engine::Log::OpenFile(options.dataDir / "curbside.log");
    engine::Log::Info("Curbside {} starting (data in {})", CURBSIDE_VERSION, options.dataDir.string());
    engine::Runtime runtime(options.seed);
    for (int64_t frame = 0; frame < options.frames; ++frame) {
        runtime.Step();
    }
    engine::Log::Info("Stopped after {} frames ({:.2f} s of game time)", runtime.time().frameCount(),
                      runtime.time().time());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Curbside: drag the buses, board the passengers."};
    app.set_version_flag("--version", std::string("curbside ") + CURBSIDE_VERSION);

    AppOptions options;
    options.dataDir = DefaultDataDir();
    app.add_option("--data-dir", options.dataDir, "Folder of the save file, the log file and caches")
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the random source (a run is reproducible from it)")
        ->each([&](const std::string&) { options.seedGiven = true; });
    app.add_flag("--headless", options.headless, "Run without a window, GPU or audio device");
    app.add_option("--frames", options.frames, "Headless: stop after this many frames of 1/60 s")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--log-level", options.logLevel, "Lowest level written: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->capture_default_str();

    int exitCode = 0;
    for (const CommandSetup& setup : RegisteredCommands()) {
        setup(app, options, exitCode);
    }
    app.parse_complete_callback([&] {
        engine::LogLevel level = engine::LogLevel::Info;
        engine::Log::ParseLevel(options.logLevel, level);
        engine::Log::SetMinimumLevel(level);
        engine::Random::Global().Seed(options.seed);
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (app.get_subcommands().empty()) {
        exitCode = PlayGame(options);
    }
    return exitCode;
}
