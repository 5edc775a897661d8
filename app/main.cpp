#include "app/AppOptions.h"
#include "app/CommandRegistry.h"
#include "content/PlayRecorder.h"
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PageHooks.h"
#include "engine/platform/Random.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/store/KeyValueStore.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// Headless: frames of 1/60 s with nothing drawn or heard, as fast as the machine allows, for the number
// of frames asked for. The game starts as a player's does, from the loading scene.
// With --record, the run's frames go to the file through a recorder in front of the run's input; the
// save's keys as the game started come first. False (said why) when the file cannot be written.
bool StartRecording(const AppOptions& options, PlaySession& session, PlayRecorder& recorder) {
    if (options.recordFile.empty()) {
        return true;
    }
    std::string error;
    if (!recorder.Open(options.recordFile, "replay with `curbside run-script game FILE`", options.seed,
                       error)) {
        std::cerr << "curbside: " << error << '\n';
        return false;
    }
    for (const auto& [key, value] : session.save()->Entries()) {
        recorder.WriteLine(SaveLine(key, value));
    }
    session.runtime().SetInputSource(&recorder);
    engine::Log::Info("Recording the run to {}", options.recordFile.string());
    return true;
}

int RunHeadless(const AppOptions& options) {
    PlaySession session(options.seed, StartOptions(options));
    PlayRecorder recorder(session.runtime().time(), &session.input());
    if (!StartRecording(options, session, recorder)) {
        return 1;
    }
    for (int64_t frame = 0; frame < options.frames; ++frame) {
        session.Frames(1);
        if (!session.startup()->SplashFinished() && engine::HttpClient::PendingEverywhere() > 0) {
            // a remote source is being fetched, on wall-clock time
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    engine::Log::Info("Stopped after {} frames ({:.2f} s of game time)",
                      session.runtime().time().frameCount(), session.Time());
    return 0;
}

// What a run in a window holds. It lives on the heap: in a browser the frame loop goes on after the
// stack that started it is gone.
struct WindowedGame {
    engine::Window window;
    std::unique_ptr<PlaySession> session;
    std::unique_ptr<engine::SdlInput> input;
    std::unique_ptr<PlayRecorder> recorder;
};

// What a test of the web game reads from its page (nothing is exposed where the build has no page
// hooks): the game's report as JSON, and the drawable pixel ("x y", from the bottom left) of a cell's
// centre or of a UI element a finger can tap (else why it cannot).
void ExposeToPage(PlaySession& session) {
    engine::PageHooks::Expose("uiPixel", [&session](const std::string& nameOrText) {
        glm::vec2 pixel{0.0f};
        const std::string problem = session.TapPoint(nameOrText, pixel);
        return problem.empty() ? fmt::format("{} {}", pixel.x, pixel.y) : problem;
    });
    engine::PageHooks::Expose("report",
                              [&session](const std::string&) { return session.GameReport().dump(); });
    engine::PageHooks::Expose("cellPixel", [&session](const std::string& cell) {
        int x = 0;
        int y = 0;
        std::istringstream(cell) >> x >> y;
        const glm::vec2 pixel = session.CellPixel(x, y);
        return fmt::format("{} {}", pixel.x, pixel.y);
    });
}

// The window: SDL's events as input, drawn with GLES, one frame at a time (60 a second on a desktop, one
// per display refresh in a browser), with sound and haptics when the machine has them, until the window
// is closed.
int RunWindow(const AppOptions& options) {
    auto game = std::make_unique<WindowedGame>();
    std::string error;
    if (!game->window.Open(engine::WindowSettings{}, error)) {
        std::cerr << "curbside: cannot open a window (" << error
                  << "); run `curbside --headless`, or draw a level to a file with "
                     "`curbside screenshot --level Level1 --out level.png`\n";
        return 1;
    }
    std::unique_ptr<engine::GlesRenderer> renderer = engine::GlesRenderer::Create(error);
    if (!renderer) {
        std::cerr << "curbside: cannot draw in the window: " << error << '\n';
        return 1;
    }
    engine::AudioSystem::OpenDevice();
    engine::Haptics::OpenDevice();
    engine::UrlOpener::SetSystemOpening(true);

    game->session = std::make_unique<PlaySession>(options.seed, StartOptions(options),
                                                  PlaySession::ScreenSize::Current, std::move(renderer));
    PlaySession& session = *game->session;
    game->input = std::make_unique<engine::SdlInput>(game->window);
    session.runtime().SetInputSource(game->input.get());
    game->recorder = std::make_unique<PlayRecorder>(session.runtime().time(), game->input.get());
    if (!StartRecording(options, session, *game->recorder)) {
        return 1;
    }
    ExposeToPage(session);
    engine::MainLoop::Run(game->window, [&session](float seconds) { session.Advance(seconds); });
    engine::UrlOpener::SetSystemOpening(false);
    engine::Haptics::CloseDevice();
    engine::AudioSystem::CloseDevice();
    engine::Log::Info("Window closed after {} frames", session.runtime().time().frameCount());
    return 0;
}

int PlayGame(const AppOptions& options) {
    engine::Log::OpenFile(options.dataDir / "curbside.log");
    engine::Log::Info("Curbside {} starting (data in {})", CURBSIDE_VERSION, options.dataDir.string());
    return options.headless ? RunHeadless(options) : RunWindow(options);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Curbside: drag the buses, board the passengers."};
    app.set_version_flag("--version", std::string("curbside ") + CURBSIDE_VERSION);

    AppOptions options;
    options.dataDir = DefaultDataDir();
    // the options of the whole program are taken after a subcommand too: `curbside autoplay --seed 3`
    app.fallthrough();
    app.add_option("--data-dir", options.dataDir, "Folder of the save file, the log file and caches")
        ->capture_default_str()
        ->each([&](const std::string&) { options.dataDirGiven = true; });
    app.add_option("--seed", options.seed, "Seed of the random source (a run is reproducible from it)")
        ->each([&](const std::string&) { options.seedGiven = true; });
    app.add_flag("--headless", options.headless, "Run without a window, GPU or audio device");
    app.add_option("--frames", options.frames, "Headless: stop after this many frames of 1/60 s")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--log-level", options.logLevel, "Lowest level written: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->capture_default_str();
    app.add_option(
        "--record", options.recordFile,
        "Write the run (seed, screen, every frame's time and pointer) as a script that replays it");
    AddGameOptions(app, options);

    int exitCode = 0;
    for (const CommandSetup& setup : RegisteredCommands()) {
        setup(app, options, exitCode);
    }
    app.parse_complete_callback([&] {
        // only a run of the game, play and run-script are recorded: say so rather than write nothing
        for (const CLI::App* command : app.get_subcommands()) {
            if (!options.recordFile.empty() && command->get_name() != "run-script" &&
                command->get_name() != "play") {
                throw CLI::ValidationError("--record",
                                           "expected a run of the game, of play or of run-script, not " +
                                               command->get_name());
            }
        }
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
