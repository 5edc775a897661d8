#pragma once

namespace engine {

// Makes the files written so far outlast the process. On a desktop a committed write is on disk already
// and this does nothing; in a browser the files live in memory and are copied to the page's lasting
// storage, so that closing the tab loses nothing committed.
class FileSync {
public:
    // A write was committed to a file: copy it out (in a browser, in the background; a copy asked for
    // while one runs follows it).
    static void AfterCommit();

    // Whether a write waits until it is on the disk, so that it outlasts a power cut: yes, unless a run
    // whose files are thrown away at its end says no. The files hold the same either way.
    static void SetWaitForDisk(bool wait);
    static bool WaitsForDisk();
    // fdatasync of an open file, or fsync (for a folder's entries), when writes wait for the disk; true
    // when done or not wanted.
    static bool SyncData(int fd);
    static bool Sync(int fd);
};

} // namespace engine
