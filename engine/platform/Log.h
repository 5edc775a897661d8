#pragma once

#include <fmt/core.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The one logging funnel of the game and the engine: console, log file and any capture sinks.
namespace Log {

// Sends a finished line at the given level.
void Write(LogLevel level, std::string_view text);

inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

template <typename... Args> void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// The bytes as a log can show them: printable ASCII and well-formed UTF-8 stay, every other byte
// (control characters, line breaks, broken sequences) becomes \xNN. For text that came from outside
// (a server's answer, a file) before it goes into a line.
std::string Printable(std::string_view bytes);

// Lines below this level are dropped by the console and file sinks (captures see everything).
void SetMinimumLevel(LogLevel level);
// Parses "info", "warning" or "error"; false when the text is none of them.
bool ParseLevel(std::string_view text, LogLevel& level);
// Adds a log file sink (appending) at the given path; creates its folder. When the file cannot be
// opened, lines go to the console only: a warning says so and the result is false.
bool OpenFile(const std::filesystem::path& path);
// Turns the console sink on or off (tests keep it off to keep output short).
void SetConsole(bool enabled);

} // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line written while it is alive; tests assert on these lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines captured so far, in the order they were written.
    std::vector<LogLine> Lines() const;
    // True when a captured line at the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    // Number of captured lines at the level.
    size_t Count(LogLevel level) const;
    void Clear();

private:
    friend void Log::Write(LogLevel, std::string_view);
    void Add(LogLevel level, std::string_view text);
    struct State;
    State* state;
};

const char* ToString(LogLevel level);

} // namespace engine
