#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace CLI {
class App;
} // namespace CLI
struct GameStartOptions;

// Options shared by the game and every subcommand, filled from the command line.
struct AppOptions {
    std::filesystem::path dataDir;    // save file, log file, caches
    bool dataDirGiven = false;        // --data-dir was on the command line
    uint32_t seed = 0;                // seed of the random source
    bool seedGiven = false;           // --seed was on the command line
    bool headless = false;            // no window, no GPU, no audio device
    std::string logLevel = "info";    // info, warning or error
    int64_t frames = 600;             // headless: frames to run
    std::filesystem::path recordFile; // where the run is recorded as a script; empty: not recorded

    // The remote services; empty: the settings file's, else none. The command line wins over the file.
    std::string remoteConfigUrl;        // the configuration document
    std::string experimentUrl;          // the experiment name and cohort
    std::string analyticsUrl;           // where analytics events are posted in batches
    std::filesystem::path settingsFile; // the settings file; empty: <dataDir>/settings.json
    bool debug = false;                 // the game's debug shortcut keys work
    std::string purchases = "sandbox";  // the purchase service's backend
};

// $XDG_DATA_HOME/curbside, else ~/.local/share/curbside, else ./curbside-data.
std::filesystem::path DefaultDataDir();

// Adds --remote-config-url, --experiment-url, --analytics-url, --settings, --debug and --purchases to the
// command line.
void AddGameOptions(CLI::App& app, AppOptions& options);

// How the game starts with these options: the settings file read first (a bad one is logged and skipped),
// then the addresses given on the command line over it.
GameStartOptions StartOptions(const AppOptions& options);
