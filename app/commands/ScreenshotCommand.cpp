// `curbside screenshot --level NAME|FILE|--game --out FILE.png [--at SECONDS] [--size WxH] [--script FILE]`:
// the whole game as the window draws it (the level with the HUD and every screen open over it), rendered
// to a PNG through SDL's offscreen driver with software GL, so it needs no display. It runs as `play` runs
// it, with its save in the folder --data-dir gives, else in a throw-away one; the script takes `play`'s
// actions, and the picture is taken once it has played and at least --at seconds have passed.

#include "app/AppOptions.h"
#include "app/CommandRegistry.h"
#include "app/LevelOption.h"
#include "app/ThrowAwayFolder.h"
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/platform/FileSync.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gles/GlesRenderer.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

namespace {

struct ScreenshotRun {
    bool game = false; // the script from the loading screen on, instead of from the level
    std::string level;
    std::filesystem::path out;
    float at = 1.0f;
    std::string size = "540x960";
    std::string script;
};

bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    char rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && (x == 'x' || x == 'X') &&
           width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

int Save(engine::Renderer& renderer, const std::filesystem::path& out) {
    std::string error;
    if (!engine::Screenshot::Save(renderer, out, error)) {
        std::cerr << "screenshot: " << error << '\n';
        return 1;
    }
    std::cout << out.string() << '\n';
    return 0;
}

// The whole game as the window runs it, drawn at every frame: with --level it starts at that catalogue
// level, or tries that layout file, and goes through the loading screen and the main menu, whose Play is
// tapped, to the level with its HUD; the script plays there, and the picture is taken --at seconds after the
// level came. With --game the script plays from the first frame and --at counts from it.
int Shoot(const ScreenshotRun& run, const LevelOption& level, const std::optional<PlayScript>& script,
          const AppOptions& options, std::unique_ptr<engine::Renderer> renderer) {
    GameStartOptions start = StartOptions(options);
    std::optional<ThrowAwayFolder> throwAway;
    if (!options.dataDirGiven) {
        start.dataDir = throwAway.emplace("screenshot").path; // the player's save stays as it is
        engine::FileSync::SetWaitForDisk(false); // nothing in the folder need outlast a power cut
    }
    PlaySession session(options.seed, std::move(start), PlaySession::ScreenSize::Current,
                        std::move(renderer));
    level.ApplyTo(session);
    float from = 0.0f;
    if (!run.game) {
        const std::string problem = session.PlayFromMenu();
        if (!session.StartProblem().empty()) {
            std::cerr << "screenshot: --level " << session.StartProblem() << '\n';
            return 2;
        }
        if (!problem.empty()) {
            std::cerr << "screenshot: the game showed no level: " << problem << '\n';
            return 1;
        }
        from = session.Time();
    }
    if (script) {
        if (std::string problem = script->Run(session); !problem.empty()) {
            std::cerr << "screenshot: --script " << run.script << ": " << problem << '\n';
            return 2;
        }
    }
    session.Wait(from + run.at - session.Time());
    session.Frames(1); // drawn as it stands now
    return Save(session.renderer(), run.out);
}

int Run(const ScreenshotRun& run, const AppOptions& options) {
    engine::WindowSettings settings;
    if (!ParseSize(run.size, settings.width, settings.height)) {
        std::cerr << "screenshot: --size: expected WIDTHxHEIGHT in pixels (e.g. 540x960), got \"" << run.size
                  << "\"\n";
        return 2;
    }
    std::string error;
    if (run.game == !run.level.empty()) {
        std::cerr << "screenshot: expected either --level or --game\n";
        return 2;
    }
    LevelOption level;
    if (!level.Read(run.level, error)) {
        std::cerr << "screenshot: --level " << error << '\n';
        return 1;
    }
    std::optional<PlayScript> script;
    if (!run.script.empty()) {
        std::vector<std::string> errors;
        script = PlayScript::Load(run.script, errors);
        if (!script) {
            for (const std::string& line : errors) {
                std::cerr << "screenshot: --script " << line << '\n';
            }
            return 2;
        }
    }
    settings.offscreen = true;
    settings.resizable = false;
    engine::Window window;
    if (!window.Open(settings, error)) {
        std::cerr << "screenshot: " << error << '\n';
        return 1;
    }
    std::unique_ptr<engine::GlesRenderer> renderer = engine::GlesRenderer::Create(error);
    if (!renderer) {
        std::cerr << "screenshot: " << error << '\n';
        return 1;
    }
    return Shoot(run, level, script, options, std::move(renderer));
}

const bool registered = RegisterCommand([](CLI::App& app, const AppOptions& options, int& exitCode) {
    static auto run = std::make_unique<ScreenshotRun>();
    CLI::App* command = app.add_subcommand(
        "screenshot",
        "Render the game as the window shows it (level, HUD, screens) to a PNG without a display");
    command->add_option("--level", run->level,
                        "Start at this catalogue level (a layout name, e.g. Level1), or try this layout "
                        "file, and go through the main menu's Play to it");
    command->add_flag("--game", run->game,
                      "Play the script from the loading screen on, where the save stands (the main menu, "
                      "the store, the screens), instead of from a level");
    command->add_option("--out", run->out, "PNG file to write")->required();
    command
        ->add_option("--at", run->at,
                     "Seconds of game time from the level showing (with --game: from the start) to the "
                     "picture")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    command->add_option("--size", run->size, "Picture size in pixels, WIDTHxHEIGHT")->capture_default_str();
    command->add_option("--script", run->script, "Actions to play first, as play takes them (tap NAME too)");
    command->callback([&exitCode, &options] { exitCode = Run(*run, options); });
});

} // namespace
