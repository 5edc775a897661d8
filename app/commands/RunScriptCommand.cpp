// `curbside run-script LEVEL SCRIPT [--json]`: plays a layout headless from a script of pointer actions
// and prints what happened. With LEVEL `game`, SCRIPT is the recording of a whole game (the window's, or
// a headless one): the game starts as a player starts it, from the loading screen, and every frame is
// replayed as it was recorded.

#include "app/CommandRegistry.h"
#include "content/EventRecorder.h"
#include "content/LevelReport.h"
#include "content/PlayRecorder.h"
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/input/QueuedInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/EventBus.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelData.h"

#include <iostream>
#include <memory>

namespace {

struct RunScriptRun {
    std::string level;
    std::string script;
    bool json = false;
};

constexpr const char* kWholeGame = "game";

// The whole game replayed headless from its recording, with the drawing, the UI and the frame loop of the
// window; the save starts as the recording says, in memory, and no remote service is asked.
int ReplayGame(const PlayScript& script, uint32_t seed, bool json) {
    const std::optional<glm::ivec2> screen = script.StartScreen();
    if (screen) {
        engine::Screen::SetSize(screen->x, screen->y);
    }
    PlaySession session(seed, GameStartOptions{},
                        screen ? PlaySession::ScreenSize::Current : PlaySession::ScreenSize::Headless);
    for (const PlayAction& action : script.actions()) {
        if (action.kind == PlayAction::Kind::Save) {
            session.save()->SetInt(action.key, action.value);
        }
    }
    script.Run(session); // only seed, screen, save and frame lines: nothing it cannot play
    if (json) {
        std::cout << nlohmann::json{{"grid", session.report().Grid()},
                                    {"buses", session.report().Buses()},
                                    {"events", session.events().Events()}}
                         .dump(2)
                  << '\n';
    } else {
        std::cout << session.report().GridText() << session.report().BusesText()
                  << PlaySession::EventsText(session.events().Events());
    }
    return 0;
}

// The line of the first action a whole game's recording cannot replay, if there is one.
std::optional<std::string> NotReplayable(const PlayScript& script, const std::string& path) {
    using Kind = PlayAction::Kind;
    for (const PlayAction& action : script.actions()) {
        if (action.kind != Kind::Seed && action.kind != Kind::Screen && action.kind != Kind::Frame &&
            action.kind != Kind::Save) {
            return path +
                   ": expected only seed, screen, save and frame lines in the recording of a whole game";
        }
    }
    return std::nullopt;
}

int Run(const RunScriptRun& run, const AppOptions& options) {
    std::vector<std::string> errors;
    std::optional<PlayScript> script = PlayScript::Load(run.script, errors);
    if (run.level == kWholeGame) {
        if (script) {
            if (std::optional<std::string> error = NotReplayable(*script, run.script)) {
                errors.push_back(*error);
            }
        }
        for (const std::string& error : errors) {
            std::cerr << error << '\n';
        }
        return errors.empty() ? ReplayGame(*script, script->Seed().value_or(options.seed), run.json) : 2;
    }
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
    if (std::string problem = script->Run(session); !problem.empty()) {
        std::cerr << run.script << ": " << problem << '\n';
        return 1;
    }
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
    command
        ->add_option("LEVEL", run->level,
                     "Layout name (Level1) or layout file; `game` for the recording of a whole game")
        ->required();
    command
        ->add_option("SCRIPT", run->script,
                     "Script file: wait S, frames N, press X Y, move X Y, release, tap X Y; or a recording")
        ->required();
    command->add_flag("--json", run->json, "Print one JSON object");
    command->callback([&options, &exitCode] { exitCode = Run(*run, options); });
});

} // namespace
