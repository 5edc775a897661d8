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
};

} // namespace engine
