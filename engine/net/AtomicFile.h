#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes for caches and small state files.
class AtomicFile {
public:
    // Replaces the file's content: written to "<file>.tmp", flushed to disk, then renamed over the file,
    // so a reader sees either the old or the new content, never a part. Creates the folder. On failure
    // the old file is left as it was and `error` says what went wrong.
    static bool Write(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);
    // The file's bytes; nothing when it is missing or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& file);
};

} // namespace engine
