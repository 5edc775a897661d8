/*
 * Replaces small files as a whole and reads them back. Write goes through a temporary file beside
 * the target, and any failing step fills one problem text, which decides between cleaning up and
 * syncing the folder.
 */
#include "engine/net/AtomicFile.h"

#include "engine/platform/FileSync.h"
#include "engine/platform/WriteAll.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Reads errno, so it must run before any other call that could change it, such as close.
std::string SystemError(const std::string& what, const std::filesystem::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        FileSync::Sync(fd);
        ::close(fd);
    }
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view text, std::string* error) {
    std::string problem;
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // Truncating clears what an interrupted earlier write may have left under this name.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = SystemError("cannot create", temporary);
    } else {
        // The bytes must be on disk before the rename, or a power cut could leave the new name on
        // incomplete content.
        bool ok = WriteAll(fd, text) && FileSync::Sync(fd);
        if (!ok) {
            problem = SystemError("cannot write", temporary);
        }
        ::close(fd);
        if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
            problem = SystemError("cannot replace", file);
        }
    }
    if (!problem.empty()) {
        std::filesystem::remove(temporary, ignored);
        if (error != nullptr) {
            *error = problem;
        }
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    // An empty file gives an empty string, which callers can tell from nullopt.
    return text;
}

} // namespace engine
