// `curbside screenshot --level NAME|--game --out FILE.png [--at SECONDS] [--size WxH] [--script FILE]`:
// renders a level (a shipped one by name, or a layout file) to a PNG through SDL's offscreen driver with
// software GL, so it needs no display; with a script of pointer actions, as the run-script command takes, the
// picture is taken once the script has played and at least --at seconds have passed.

#include "app/CommandRegistry.h"
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gles/GlesRenderer.h"

#include <cmath>
#include <iostream>
#include <memory>

namespace {

struct ScreenshotRun {
    bool game = false; // the whole game from its loading screen instead of a level on its own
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

// A shipped level with the number, time and difficulty the catalogue gives it; a layout file on its own.
void BuildLevel(PlaySession& session, const LevelData& layout, const ScreenshotRun& run) {
    if (PlaySession::IsLayoutName(run.level)) {
        session.BuildAsCatalogued(layout);
    } else {
        session.Build(layout);
    }
}

// The level played through the pointer actions of the script, drawn at every frame as in a window.
int SaveAfterScript(const LevelData& layout, const PlayScript& script, const ScreenshotRun& run,
                    const AppOptions& options, std::unique_ptr<engine::Renderer> renderer) {
    PlaySession session(options.seed, PlaySession::ScreenSize::Current, std::move(renderer));
    BuildLevel(session, layout, run);
    if (std::string problem = script.Run(session); !problem.empty()) {
        std::cerr << "screenshot: --script " << run.script << ": " << problem << '\n';
        return 2;
    }
    session.Wait(run.at - session.Time());
    return Save(session.renderer(), run.out);
}

// The whole game as `play` starts it, on the data folder, with the script's actions played first (a
// restart or a kill cannot be: the picture is of one run).
int SaveWholeGame(const std::optional<PlayScript>& script, const ScreenshotRun& run,
                  const AppOptions& options, std::unique_ptr<engine::Renderer> renderer) {
    PlaySession session(options.seed, StartOptions(options), PlaySession::ScreenSize::Current,
                        std::move(renderer));
    if (script) {
        if (std::string problem = script->Run(session); !problem.empty()) {
            std::cerr << "screenshot: --script " << run.script << ": " << problem << '\n';
            return 2;
        }
    }
    session.Wait(std::max(0.0f, run.at - session.Time()));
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
    std::optional<LevelData> layout;
    if (!run.game) {
        layout = PlaySession::FindLayout(run.level, error);
        if (!layout) {
            std::cerr << "screenshot: --level " << error << '\n';
            return 1;
        }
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
    if (run.game) {
        return SaveWholeGame(script, run, options, std::move(renderer));
    }
    if (script) {
        return SaveAfterScript(*layout, *script, run, options, std::move(renderer));
    }
    PlaySession session(options.seed, PlaySession::ScreenSize::Current, std::move(renderer));
    BuildLevel(session, *layout, run);
    const int frames =
        std::max(1, static_cast<int>(std::lround(run.at / engine::Runtime::kHeadlessFrameTime)));
    session.Frames(frames);
    return Save(session.renderer(), run.out);
}

const bool registered = RegisterCommand([](CLI::App& app, const AppOptions& options, int& exitCode) {
    static auto run = std::make_unique<ScreenshotRun>();
    CLI::App* command = app.add_subcommand(
        "screenshot", "Render a level, or the whole game, to a PNG file without a display");
    command->add_option("--level", run->level,
                        "Layout name of a shipped level (e.g. Level1) or a layout file");
    command->add_flag("--game", run->game,
                      "The whole game from its loading screen, on --data-dir, as `play` runs it (its main "
                      "menu, its store, its screens) instead of a level");
    command->add_option("--out", run->out, "PNG file to write")->required();
    command->add_option("--at", run->at, "Seconds of game time to play before the picture")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    command->add_option("--size", run->size, "Picture size in pixels, WIDTHxHEIGHT")->capture_default_str();
    command->add_option("--script", run->script, "Pointer actions to play first, as run-script takes them");
    command->callback([&exitCode, &options] { exitCode = Run(*run, options); });
});

} // namespace
