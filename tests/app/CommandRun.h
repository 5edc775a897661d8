#pragma once

// Runs the built game with a command line, as a player's shell would, and collects its output.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace app_test {

struct CommandResult {
    int exitCode = -1;
    std::string output;             // standard output
    std::vector<std::string> lines; // the same, line by line
};

// The built game: from the environment, else where the build put it, else beside the tests' folder.
inline std::string Executable() {
    if (const char* fromEnvironment = std::getenv("CURBSIDE_EXE")) {
        return fromEnvironment;
    }
#ifdef CURBSIDE_EXE_PATH
    return CURBSIDE_EXE_PATH;
#else
    return "../curbside";
#endif
}

// How many layouts the game ships (assets/levels/*.json of the source tree).
inline int ShippedLayoutCount() {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(CURBSIDE_ASSETS_DIR) / "levels")) {
        count += entry.path().extension() == ".json" ? 1 : 0;
    }
    return count;
}

inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Runs `curbside <arguments>` (the built game, or the quoted executable given); standard error joins the
// output when asked, else it is dropped.
inline CommandResult RunCurbside(const std::string& arguments, bool withErrors = false,
                                 const std::string& executable = Quoted(Executable())) {
    const std::string command = executable + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) {
        result.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(result.output);
    for (std::string line; std::getline(stream, line);) {
        result.lines.push_back(line);
    }
    return result;
}

} // namespace app_test
