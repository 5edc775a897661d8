#include "engine/net/DiskQueue.h"

#include "engine/net/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/WriteAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

namespace engine {

namespace {

bool ReadAt(int fd, uint64_t offset, size_t count, std::string& out) {
    out.resize(count);
    size_t done = 0;
    while (done < count) {
        ssize_t got = ::pread(fd, out.data() + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

} // namespace

DiskQueue::~DiskQueue() {
    Close();
}

void DiskQueue::Close() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    file.clear();
    markFile.clear();
    pending.clear();
    size = 0;
}

bool DiskQueue::Open(const std::filesystem::path& path) {
    Close();
    std::error_code ignored;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        Log::Error("Cannot open the queue file {}: {}; its records are kept in memory only", path.string(),
                   std::strerror(errno));
        Close();
        return false;
    }
    file = path;
    markFile = path;
    markFile += ".sent";
    size = static_cast<uint64_t>(info.st_size);
    if (!RemoveTornTail(size)) {
        Log::Error("Cannot repair the queue file {}: {}; its records are kept in memory only", path.string(),
                   std::strerror(errno));
        Close();
        return false;
    }
    ReadPending(ReadMark(size), size);
    return true;
}

uint64_t DiskQueue::ReadMark(uint64_t fileSize) const {
    std::optional<std::string> text = AtomicFile::Read(markFile);
    if (!text) {
        return 0;
    }
    uint64_t mark = 0;
    auto [end, problem] = std::from_chars(text->data(), text->data() + text->size(), mark);
    bool isNumber = problem == std::errc() && end == text->data() + text->size();
    std::string before;
    bool atLineStart = mark == 0 || (mark <= fileSize && ReadAt(fd, mark - 1, 1, before) && before == "\n");
    if (!isNumber || !atLineStart) {
        Log::Warning("{}: expected the offset of a record start in the file's {} bytes, got \"{}\"; every "
                     "record of {} is given again",
                     markFile.string(), fileSize, text->substr(0, 20), file.filename().string());
        return 0;
    }
    return mark;
}

bool DiskQueue::RemoveTornTail(uint64_t& fileSize) {
    if (fileSize == 0) {
        return true;
    }
    std::string last;
    if (ReadAt(fd, fileSize - 1, 1, last) && last == "\n") {
        return true;
    }
    // a write that was interrupted left part of a record; it was never reported as stored
    std::string all;
    ReadAt(fd, 0, fileSize, all);
    size_t keep = all.rfind('\n') == std::string::npos ? 0 : all.rfind('\n') + 1;
    if (::ftruncate(fd, static_cast<off_t>(keep)) != 0) {
        return false;
    }
    Log::Warning("{}: removed an incomplete last record ({} bytes)", file.string(), fileSize - keep);
    fileSize = keep;
    return true;
}

void DiskQueue::ReadPending(uint64_t mark, uint64_t fileSize) {
    std::string text;
    if (!ReadAt(fd, mark, fileSize - mark, text)) {
        Log::Error("Cannot read the queue file {}: {}", file.string(), std::strerror(errno));
        return;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t lineEnd = text.find('\n', start);
        if (lineEnd == std::string::npos) {
            break;
        }
        if (lineEnd > start) {
            pending.push_back({text.substr(start, lineEnd - start), mark + lineEnd + 1});
        }
        start = lineEnd + 1;
    }
}

bool DiskQueue::Append(std::string_view record) {
    if (record.find('\n') != std::string_view::npos) {
        Log::Error("Refused a queue record holding a line break: {}", record.substr(0, 60));
        return false;
    }
    if (fd < 0) {
        pending.push_back({std::string(record), 0});
        return true;
    }
    std::string line = std::string(record) + "\n";
    if (!WriteAll(fd, line) || ::fdatasync(fd) != 0) {
        Log::Error("Cannot write to the queue file {}: {}", file.string(), std::strerror(errno));
        if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
            Log::Error("Cannot cut {} back to {} bytes: {}", file.string(), size, std::strerror(errno));
        }
        return false;
    }
    size += line.size();
    pending.push_back({std::string(record), size});
    return true;
}

std::vector<std::string> DiskQueue::Front(size_t maxRecords, size_t maxBytes) const {
    std::vector<std::string> records;
    size_t bytes = 0;
    for (const Entry& entry : pending) {
        if (records.size() >= maxRecords || (!records.empty() && bytes + entry.text.size() > maxBytes)) {
            break;
        }
        bytes += entry.text.size();
        records.push_back(entry.text);
    }
    return records;
}

void DiskQueue::Pop(size_t count) {
    count = std::min(count, pending.size());
    if (count == 0) {
        return;
    }
    uint64_t mark = pending[count - 1].end;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
    if (fd < 0) {
        return;
    }
    std::string problem;
    if (!AtomicFile::Write(markFile, std::to_string(mark), &problem)) {
        Log::Error("Cannot record the taken records of {} ({}); they will be given again at the next start",
                   file.string(), problem);
    }
}

} // namespace engine
