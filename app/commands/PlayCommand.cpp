// `curbside play SCRIPT [--json] [--level NAME|FILE]`: the whole game headless, as the window runs it (the
// loading scene, the remote configuration, the save in the data folder, the level sequence, the game
// manager and the HUD), played by a script from its first frame, then reported. A script may quit the game
// and start it again (`restart`) or stop it dead (`kill`): each run but the last is a process of its own,
// so that a killed one leaves its save exactly as a crash would, and the next starts as a new process does.
// With --record FILE the runs are written as a recording (every frame's time step and pointer, the restarts
// and kills between them), which `play FILE` replays frame for frame to the same report.

#include "app/AppOptions.h"
#include "app/CommandRegistry.h"
#include "app/LevelOption.h"
#include "content/PlayRecorder.h"
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/store/KeyValueStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct PlayRun {
    std::string script;
    bool json = false;
    std::string level; // a catalogue layout name, or a layout file
};

// One run of the game: the actions it plays and how it ends.
struct GameRun {
    std::vector<PlayAction> actions;
    PlayAction::Kind end = PlayAction::Kind::Frames; // Restart, Kill, or anything else: the script's end
    bool first = false;
    int firstStep = 1; // the script's step (counted from 1) that its first action is
};

std::vector<GameRun> SplitIntoRuns(const PlayScript& script) {
    std::vector<GameRun> runs(1);
    runs.front().first = true;
    int step = 1;
    for (const PlayAction& action : script.actions()) {
        ++step;
        if (action.kind == PlayAction::Kind::Restart || action.kind == PlayAction::Kind::Kill) {
            runs.back().end = action.kind;
            runs.emplace_back().firstStep = step;
        } else {
            runs.back().actions.push_back(action);
        }
    }
    return runs;
}

// How the game starts in every run: the seed, the screen, the level asked for, the script's save.
struct Start {
    uint32_t seed = 0;
    std::optional<glm::ivec2> screen;
    LevelOption level;
    std::vector<PlayAction> saves; // the save lines of a recording, set before the first frame
};

// With --record, the run's frames go to the file through a recorder in front of the session's input. The
// first run starts the file with the seed and the save as the game starts on it; each later run goes on
// with it, after the restart or kill line of the run before. False (said why) when it cannot be written.
bool StartRecording(const GameRun& run, const Start& start, const AppOptions& options, PlaySession& session,
                    PlayRecorder& recorder) {
    std::string error;
    const bool open =
        run.first
            ? recorder.Open(options.recordFile,
                            "replay with `curbside --data-dir EMPTY_FOLDER play FILE" +
                                (start.level.given.empty() ? "" : " --level " + start.level.given) + "`",
                            start.seed, error)
            : recorder.Continue(options.recordFile, error);
    if (!open) {
        std::cerr << "play: --record " << error << '\n';
        return false;
    }
    if (run.first) {
        for (const auto& [key, value] : session.save()->Entries()) {
            recorder.WriteLine(SaveLine(key, value));
        }
    }
    session.runtime().SetInputSource(&recorder);
    return true;
}

// The report of a run stopped by a step that failed: the game as it stood, and which step and why.
nlohmann::json FailedReport(const PlaySession& session, int step, const std::string& error) {
    nlohmann::json report = session.GameReport();
    report["failure"] = {{"step", step}, {"error", error}};
    return report;
}

// Plays one run; its report (with its failure when a step failed) and the exit code. `keep` is set to the
// session when the run was played out (a killed run's is dropped by the process that ends, without its
// shutdown).
int PlayOneRun(const GameRun& run, const Start& start, const AppOptions& options, nlohmann::json& report,
               std::unique_ptr<PlaySession>& keep) {
    if (start.screen) {
        engine::Screen::SetSize(start.screen->x, start.screen->y);
    }
    auto session = std::make_unique<PlaySession>(start.seed, StartOptions(options),
                                                 start.screen ? PlaySession::ScreenSize::Current
                                                              : PlaySession::ScreenSize::Headless);
    if (start.level.tryLayout) {
        session->TryLayout(*start.level.tryLayout);
    }
    if (run.first) {
        if (!start.level.catalogueLevel.empty()) {
            session->StartAtCatalogueLevel(start.level.catalogueLevel);
        }
        for (const PlayAction& save : start.saves) {
            session->save()->SetInt(save.key, save.value);
        }
    }
    PlayRecorder recorder(session->runtime().time(), &session->input());
    if (!options.recordFile.empty() && !StartRecording(run, start, options, *session, recorder)) {
        return 2;
    }
    for (size_t index = 0; index < run.actions.size(); ++index) {
        const int step = run.firstStep + static_cast<int>(index);
        const std::string problem = PlayScript::Play(*session, run.actions[index]);
        if (!problem.empty()) {
            std::cerr << "play: " << problem << '\n';
            report = FailedReport(*session, step, problem);
            return 1;
        }
        if (!session->StartProblem().empty()) {
            std::cerr << "play: --level " << session->StartProblem() << '\n';
            report = FailedReport(*session, step, "--level " + session->StartProblem());
            return 2;
        }
    }
    session->runtime().SetInputSource(&session->input()); // the recorder goes with this run
    if (!options.recordFile.empty() && run.end != PlayAction::Kind::Frames) {
        recorder.WriteLine(run.end == PlayAction::Kind::Kill ? "kill" : "restart");
    }
    report = session->GameReport();
    keep = std::move(session);
    return 0;
}

// What the next runs hear of an earlier one.
nlohmann::json RunRecord(const nlohmann::json& report, PlayAction::Kind end) {
    return {{"ended", end == PlayAction::Kind::Kill ? "kill" : "restart"},
            {"events", report["events"]},
            {"log", report["log"]}};
}

void WriteAll(int fd, const std::string& text) {
    for (size_t written = 0; written < text.size();) {
        const ssize_t now = write(fd, text.data() + written, text.size() - written);
        if (now <= 0) {
            return;
        }
        written += static_cast<size_t>(now);
    }
}

// Plays a run that restarts or is killed in a child process: a restart quits as the game does (every
// destructor runs), a kill ends the process where it stands. The record comes back through a pipe.
int PlayInChild(const GameRun& run, const Start& start, const AppOptions& options, nlohmann::json& record) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::cerr << "play: cannot start the game again: no pipe\n";
        return 1;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::cerr << "play: cannot start the game again: fork failed\n";
        return 1;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        nlohmann::json report;
        std::unique_ptr<PlaySession> session;
        const int code = PlayOneRun(run, start, options, report, session);
        // a failed run sends its whole report, which the command prints as its own
        const std::string text = code == 0 ? RunRecord(report, run.end).dump() : report.dump();
        if (run.end == PlayAction::Kind::Kill) {
            WriteAll(pipeEnds[1], text);
            _exit(code); // no destructor, no flush: the game stops dead
        }
        session.reset(); // the player quits: the game shuts down in order
        WriteAll(pipeEnds[1], text);
        close(pipeEnds[1]);
        std::exit(code);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) {
        std::cerr << "play: the game ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                  << '\n';
        return 1;
    }
    record = nlohmann::json::parse(text, nullptr, false);
    return WEXITSTATUS(status);
}

int Run(const PlayRun& run, const AppOptions& options) {
    std::vector<std::string> errors;
    const std::optional<PlayScript> script = PlayScript::Load(run.script, errors);
    if (!script) {
        for (const std::string& error : errors) {
            std::cerr << error << '\n';
        }
        return 2;
    }
    Start start;
    if (std::string error; !start.level.Read(run.level, error)) {
        std::cerr << "play: --level " << error << '\n';
        return 2;
    }
    start.seed = script->Seed().value_or(options.seed);
    start.screen = script->StartScreen();
    for (const PlayAction& action : script->actions()) {
        if (action.kind == PlayAction::Kind::Save) {
            start.saves.push_back(action);
        }
    }
    const std::vector<GameRun> runs = SplitIntoRuns(*script);
    nlohmann::json earlier = nlohmann::json::array();
    // a run stopped by a failed step still gives its report, its failure in it, with --json
    const auto failed = [&](int code, nlohmann::json& report) {
        if (run.json && report.is_object() && report.contains("failure")) {
            report["earlier_runs"] = std::move(earlier);
            std::cout << report.dump(2) << '\n';
        }
        return code;
    };
    for (size_t index = 0; index + 1 < runs.size(); ++index) {
        nlohmann::json record;
        if (const int code = PlayInChild(runs[index], start, options, record); code != 0) {
            return failed(code, record);
        }
        earlier.push_back(std::move(record));
    }
    nlohmann::json report;
    std::unique_ptr<PlaySession> session;
    if (const int code = PlayOneRun(runs.back(), start, options, report, session); code != 0) {
        return failed(code, report);
    }
    report["earlier_runs"] = std::move(earlier);
    if (run.json) {
        std::cout << report.dump(2) << '\n';
    } else {
        std::cout << session->SnapshotText();
    }
    return 0;
}

const bool registered = RegisterCommand([](CLI::App& app, const AppOptions& options, int& exitCode) {
    static auto run = std::make_unique<PlayRun>();
    CLI::App* command = app.add_subcommand(
        "play", "Play the whole game headless from a script, from the loading screen on, and report it");
    command
        ->add_option("SCRIPT", run->script,
                     "Script file: run-script's actions, tap NAME, restart, kill; or a recording")
        ->required();
    command->add_flag("--json", run->json, "Print one JSON object");
    command->add_option("--level", run->level,
                        "Start at this catalogue level (a layout name), or try this layout file");
    command->callback([&options, &exitCode] { exitCode = Run(*run, options); });
});

} // namespace
