// `curbside run-script LEVEL SCRIPT [--json]`: plays a layout headless from a script of pointer actions
// and prints what happened.

#include "app/CommandRegistry.h"
#include "content/PlayRecorder.h"
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "game/flow/LevelData.h"

#include <iostream>
#include <memory>

namespace {

struct RunScriptRun {
    std::string level;
    std::string script;
    bool json = false;
};

int Run(const RunScriptRun& run, const AppOptions& options) {
    std::vector<std::string> errors;
    std::optional<PlayScript> script = PlayScript::Load(run.script, errors);
    std::string layoutError;
    std::optional<LevelData> layout = PlaySession::FindLayout(run.level, layoutError);
    if (!layout) {
        errors.push_back(layoutError);
    }
    if (!errors.empty()) {
        for (const std::string& error : errors) {
            std::cerr << error << '\n';
        }
        return 2;
    }
    // a recording says what it was played with; the command line gives the rest
    const std::optional<glm::ivec2> screen = script->StartScreen();
    if (screen) {
        engine::Screen::SetSize(screen->x, screen->y);
    }
    const uint32_t seed = script->Seed().value_or(options.seed);
    PlaySession session(seed, screen ? PlaySession::ScreenSize::Current : PlaySession::ScreenSize::Headless);
    PlayRecorder recorder(session.runtime().time(), &session.input());
    if (!options.recordFile.empty()) {
        std::string error;
        if (!recorder.Open(options.recordFile, "replay with `curbside run-script " + run.level + " FILE`",
                           seed, error)) {
            std::cerr << error << '\n';
            return 2;
        }
        session.runtime().SetInputSource(&recorder);
    }
    session.Build(*layout);
    script->Run(session);
    if (run.json) {
        std::cout << session.Snapshot().dump(2) << '\n';
    } else {
        std::cout << session.SnapshotText();
    }
    return 0;
}

const bool registered = RegisterCommand([](CLI::App& app, const AppOptions& options, int& exitCode) {
    static auto run = std::make_unique<RunScriptRun>();
    CLI::App* command =
        app.add_subcommand("run-script", "Play a layout headless from a script of pointer actions");
    command->add_option("LEVEL", run->level, "Layout name (Level1) or layout file")->required();
    command
        ->add_option("SCRIPT", run->script,
                     "Script file: wait S, frames N, press X Y, move X Y, release, tap X Y; or a recording")
        ->required();
    command->add_flag("--json", run->json, "Print one JSON object");
    command->callback([&options, &exitCode] { exitCode = Run(*run, options); });
});

} // namespace
