#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Options shared by the game and every subcommand, filled from the command line.
struct AppOptions {
    std::filesystem::path dataDir; // save file, log file, caches
    uint32_t seed = 0;             // seed of the random source
    bool seedGiven = false;        // --seed was on the command line
    bool headless = false;         // no window, no GPU, no audio device
    std::string logLevel = "info"; // info, warning or error
    int64_t frames = 600;          // headless: frames to run
};

// $XDG_DATA_HOME/curbside, else ~/.local/share/curbside, else ./curbside-data.
std::filesystem::path DefaultDataDir();
