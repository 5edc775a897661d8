/*
 * Wraps two sync calls behind one process-wide atomic switch; while it is off, both report success
 * without touching the descriptor.
 */
#include "engine/platform/FileSync.h"

#include <unistd.h>

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> waitForDisk{true};
}

void FileSync::SetWaitForDisk(bool wait) {
    waitForDisk = wait;
}

bool FileSync::WaitsForDisk() {
    return waitForDisk;
}

bool FileSync::SyncData(int fd) {
    return !waitForDisk || ::fdatasync(fd) == 0;
}

bool FileSync::Sync(int fd) {
    return !waitForDisk || ::fsync(fd) == 0;
}

} // namespace engine
