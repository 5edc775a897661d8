#pragma once

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

// A folder of its own under the system's temporary folder, removed with everything in it at the end: the
// save of a run that must leave the player's as it is.
class ThrowAwayFolder {
public:
    explicit ThrowAwayFolder(const std::string& purpose)
        : path(std::filesystem::temp_directory_path() /
               fmt::format("curbside-{}-{}-{}", purpose, getpid(),
                           std::chrono::steady_clock::now().time_since_epoch().count())) {
        std::filesystem::create_directories(path);
    }
    ~ThrowAwayFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ThrowAwayFolder(const ThrowAwayFolder&) = delete;
    ThrowAwayFolder& operator=(const ThrowAwayFolder&) = delete;

    const std::filesystem::path path;
};
