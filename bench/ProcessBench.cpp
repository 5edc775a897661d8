// The starter level played to its win by the game's own command as a player's shell runs it: a process
// started, its libraries loaded, the game started from its loading screen, the level played headless by
// the bot, the save written and the process gone. What the in-process benchmarks leave out (loading,
// start-up, exit, the save file) counts here.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Played {
    bool won = false;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
};

// Runs `curbside <arguments>` with its standard output read back and its errors dropped; the game
// seconds come from its closing line.
Played RunGame(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string executable = CURBSIDE_EXE_PATH;
    argv.push_back(executable.data());
    std::vector<std::string> kept = arguments;
    for (std::string& argument : kept) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    std::array<char, 4096> buffer{};
    for (ssize_t got = 0; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        output.append(buffer.data(), static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) {
        return {};
    }
    Played played;
    played.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    static const std::regex total(R"(total: 1 won of 1 played, (\d+\.\d) s of game time)");
    std::smatch match;
    played.won = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::regex_search(output, match, total);
    played.gameSeconds = played.won ? std::stod(match[1]) : 0.0;
    return played;
}

// The level from a fresh start, with the save in a throw-away folder the game makes and removes itself
// (Arg 0), or in a fresh data folder given on the command line, whose save waits for the disk (Arg 1).
void BM_StarterLevelPlayedByTheWholeProcess(benchmark::State& state) {
    const bool dataFolder = state.range(0) == 1;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("curbside-process-bench-" + std::to_string(getpid()));
    double game = 0.0;
    double wall = 0.0;
    int won = 0;
    for (auto _ : state) {
        std::vector<std::string> arguments{"autoplay", "--levels", "1"};
        if (dataFolder) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            arguments.insert(arguments.end(), {"--data-dir", folder.string()});
        }
        const Played played = RunGame(arguments);
        state.SetIterationTime(played.wallSeconds);
        game += played.gameSeconds;
        wall += played.wallSeconds;
        won += played.won ? 1 : 0;
    }
    std::filesystem::remove_all(folder);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = wall > 0.0 ? game / wall : 0.0;
    state.counters["ms_per_run"] = wall / runs * 1e3;
    state.counters["won per run"] = won / runs;
}
BENCHMARK(BM_StarterLevelPlayedByTheWholeProcess)
    ->ArgName("data_dir")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
