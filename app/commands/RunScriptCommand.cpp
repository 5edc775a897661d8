// `curbside run-script LEVEL SCRIPT [--json]`: plays a layout headless from a script of pointer actions
// and prints what happened.

#include "app/CommandRegistry.h"
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/platform/Log.h"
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
    PlaySession session(options.seed);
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
                     "Script file: wait S, frames N, press X Y, move X Y, release, tap X Y")
        ->required();
    command->add_flag("--json", run->json, "Print one JSON object");
    command->callback([&options, &exitCode] { exitCode = Run(*run, options); });
});

} // namespace
