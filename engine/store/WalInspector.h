#pragma once

#include <filesystem>

namespace engine {

// Reads a database's write-ahead log ("<file>-wal") the way the database will replay it, to tell a log
// that merely ends in an unfinished write from one damaged in the middle. Replay stops at the first
// frame that fails its checksum and silently drops every frame after it, committed ones too.
class WalInspector {
public:
    struct Report {
        int validCommits = 0;   // commits (writes) the database will replay
        int committedAfter = 0; // commits of this log after the first bad frame: writes replay drops
        bool damaged = false;   // committed writes would be lost (committedAfter > 0, or a bad header)
    };

    // The log beside `databaseFile`; a missing or empty log is not damaged.
    static Report Inspect(const std::filesystem::path& databaseFile);
};

} // namespace engine
