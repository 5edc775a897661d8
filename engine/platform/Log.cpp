/*
 * Passes each line through one funnel guarded by a mutex: first to the registered captures,
 * whatever its level, then to the console and the file if it reaches the minimum level. The
 * console logger is made when its first line comes, the file logger by OpenFile. Captures join the
 * funnel on construction and leave it on destruction. Each capture has a second mutex for its own
 * lines, taken after the funnel's when writing and alone when reading, so tests can read while
 * other threads log.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {

// The captured lines' texts stand one after another in one buffer, each line keeping its level and where
// its text ends: a line written during play goes into kept room instead of a string of its own.
struct LogCapture::State {
    struct Entry {
        LogLevel level;
        size_t end; // of its text in `texts`
    };
    static constexpr size_t kTextRoom = 16 * 1024;
    static constexpr size_t kLineRoom = 256;

    State() {
        texts.reserve(kTextRoom);
        entries.reserve(kLineRoom);
    }
    // The view points into `texts`, so it is good only while the caller holds the mutex: a later
    // append may move the buffer.
    std::string_view Text(size_t index) const {
        const size_t begin = index == 0 ? 0 : entries[index - 1].end;
        return std::string_view(texts).substr(begin, entries[index].end - begin);
    }

    mutable std::mutex mutex;
    std::string texts;
    std::vector<Entry> entries;
};

namespace {

struct Funnel {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    LogLevel minimum = LogLevel::Info;
    bool consoleEnabled = true;
    // Not owned; each capture takes itself out before it dies.
    std::vector<LogCapture*> captures;
};

Funnel& GetFunnel() {
    // Made on first use, so that logging works even while other globals are being constructed.
    static Funnel funnel;
    return funnel;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

namespace Log {

void Write(LogLevel level, std::string_view text) {
    Funnel& funnel = GetFunnel();
    std::lock_guard lock(funnel.mutex);
    for (LogCapture* capture : funnel.captures) {
        // Runs under the funnel's mutex, which a capture's destructor also needs, so the capture
        // cannot vanish during the call.
        capture->Add(level, text);
    }
    if (level < funnel.minimum) {
        return;
    }
    if (funnel.consoleEnabled) {
        if (!funnel.console) {
            // spdlog registers this logger by name and throws on a second one of the same name, so
            // it is made once and kept.
            funnel.console = spdlog::stderr_color_mt("curbside");
            funnel.console->set_pattern("%^[%l]%$ %v");
        }
        // The text goes in as an argument, not as the format, so braces in it are printed as they
        // are.
        funnel.console->log(ToSpd(level), "{}", text);
    }
    if (funnel.file) {
        funnel.file->log(ToSpd(level), "{}", text);
        // Flushed at once so that a crash soon after does not lose them; info lines may wait in
        // the buffer.
        if (level >= LogLevel::Warning) {
            funnel.file->flush();
        }
    }
}

void SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(GetFunnel().mutex);
    GetFunnel().minimum = level;
}

bool ParseLevel(std::string_view text, LogLevel& level) {
    if (text == "info") {
        level = LogLevel::Info;
    } else if (text == "warning" || text == "warn") {
        level = LogLevel::Warning;
    } else if (text == "error") {
        level = LogLevel::Error;
    } else {
        return false;
    }
    return true;
}

bool OpenFile(const std::filesystem::path& path) {
    // A folder that cannot be made is not reported here: opening the file then fails and gives the
    // warning below.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> sink;
    try {
        sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
    } catch (const spdlog::spdlog_ex& fault) {
        Warning("Cannot write the log file {} ({}); logging to the console only", path.string(),
                Printable(fault.what()));
        return false;
    }
    auto logger = std::make_shared<spdlog::logger>("curbside-file", sink);
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    // Locked only here, because Warning above goes through Write, which takes this same
    // non-recursive mutex. A file opened earlier is replaced.
    std::lock_guard lock(GetFunnel().mutex);
    GetFunnel().file = logger;
    return true;
}

namespace {

// Length of the well-formed UTF-8 sequence of two to four bytes at the start of `bytes`, 0 if none.
size_t Utf8SequenceLength(std::string_view bytes) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto continuation = [&](size_t i) { return i < bytes.size() && (at(i) & 0xC0) == 0x80; };
    // Needs at least one byte. C0 and C1 could only start overlong forms of ASCII, and F5 and up
    // would pass U+10FFFF, so none of them counts as a lead.
    unsigned char lead = at(0);
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    for (size_t i = 1; i < length; ++i) {
        // Also fails when the text ends in the middle of the sequence.
        if (!continuation(i)) {
            return 0;
        }
    }
    // overlong forms, UTF-16 surrogates and code points past U+10FFFF
    if ((lead == 0xE0 && at(1) < 0xA0) || (lead == 0xED && at(1) > 0x9F) || (lead == 0xF0 && at(1) < 0x90) ||
        (lead == 0xF4 && at(1) > 0x8F)) {
        return 0;
    }
    return length;
}

} // namespace

std::string Printable(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += static_cast<char>(byte);
            ++i;
        } else if (size_t length = byte >= 0x80 ? Utf8SequenceLength(bytes.substr(i)) : 0; length > 0) {
            shown.append(bytes.substr(i, length));
            i += length;
        } else {
            // Escapes one byte and carries on at the next, so readable text after a broken
            // sequence survives: E2 82 41 becomes \xe2\x82A.
            shown += fmt::format("\\x{:02x}", byte);
            ++i;
        }
    }
    return shown;
}

void SetConsole(bool enabled) {
    std::lock_guard lock(GetFunnel().mutex);
    GetFunnel().consoleEnabled = enabled;
}

} // namespace Log

LogCapture::LogCapture() : state(new State) {
    std::lock_guard lock(GetFunnel().mutex);
    // Joins with its state already built, since another thread may write to it as soon as the lock
    // is released.
    GetFunnel().captures.push_back(this);
}

LogCapture::~LogCapture() {
    {
        std::lock_guard lock(GetFunnel().mutex);
        auto& captures = GetFunnel().captures;
        captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
    }
    // By now the capture is off the list and no Write can still be adding to it.
    delete state;
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(state->mutex);
    state->texts.append(text);
    state->entries.push_back({level, state->texts.size()});
}

// Copies the texts, so the result stays valid after later writes or Clear.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state->mutex);
    std::vector<LogLine> lines;
    lines.reserve(state->entries.size());
    for (size_t i = 0; i < state->entries.size(); ++i) {
        lines.push_back({state->entries[i].level, std::string(state->Text(i))});
    }
    return lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(state->mutex);
    for (size_t i = 0; i < state->entries.size(); ++i) {
        // An empty text matches any line of the level.
        if (state->entries[i].level == level && state->Text(i).find(text) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(state->mutex);
    return std::count_if(state->entries.begin(), state->entries.end(),
                         [&](const State::Entry& entry) { return entry.level == level; });
}

void LogCapture::Clear() {
    std::lock_guard lock(state->mutex);
    // Both are emptied under one lock, because the entries' ends are positions in `texts`.
    state->texts.clear();
    state->entries.clear();
}

} // namespace engine
