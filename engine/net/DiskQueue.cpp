/*
 * Keeps a queue of text lines in an append-only file, with the front as a byte offset that is
 * saved in a second file. Open trims an incomplete last line, loads the mark and counts what lies
 * behind it; Append then moves size forward and Pop moves front. Front and Pop both walk the file
 * through ReadRecords, which never looks past size. A negative fd switches the whole class to the
 * in-memory deque.
 */
#include "engine/net/DiskQueue.h"

#include "engine/net/AtomicFile.h"
#include "engine/platform/FileSync.h"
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

// Repeats pread until count bytes are in, as one call may return fewer. Reaching the end of the
// file early is a failure, and the file position is not used.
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

// Also puts the queue into memory mode after a failed Open. Records held in memory are dropped
// here, so Open belongs before the first Append.
void DiskQueue::Close() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    file.clear();
    markFile.clear();
    inMemory.clear();
    size = 0;
    front = 0;
    waiting = 0;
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
        // Comes after the log line, since closing may change errno.
        Close();
        return false;
    }
    file = path;
    markFile = path;
    markFile += ".sent";
    size = static_cast<uint64_t>(info.st_size);
    // Must run before the mark is read, because the mark is checked against the trimmed size.
    if (!RemoveTornTail(size)) {
        Log::Error("Cannot repair the queue file {}: {}; its records are kept in memory only", path.string(),
                   std::strerror(errno));
        Close();
        return false;
    }
    front = ReadMark(size);
    // Reads everything behind the mark once, only to count it; no record is kept.
    const bool read = ReadRecords(front, [this](std::string_view, uint64_t) {
        ++waiting;
        return true;
    });
    if (!read) {
        Log::Error("Cannot read the queue file {}: {}", file.string(), std::strerror(errno));
    }
    return true;
}

uint64_t DiskQueue::ReadMark(uint64_t fileSize) const {
    std::optional<std::string> text = AtomicFile::Read(markFile);
    if (!text) {
        return 0;
    }
    uint64_t mark = 0;
    auto [end, problem] = std::from_chars(text->data(), text->data() + text->size(), mark);
    // The whole text must be one number that fits: "120abc" or an empty mark file is rejected.
    bool isNumber = problem == std::errc() && end == text->data() + text->size();
    std::string before;
    // A mark is the offset just past a line break. In the six bytes "ab\ncd\n" the marks 0, 3 and
    // 6 are good, 6 meaning that all is taken; 4 would start inside "cd".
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
    // For "ab\ncd" the last line break is at 2, so 3 bytes stay; without any line break nothing
    // does.
    size_t keep = all.rfind('\n') == std::string::npos ? 0 : all.rfind('\n') + 1;
    // Left in place, the remainder would run together with the next appended record.
    if (::ftruncate(fd, static_cast<off_t>(keep)) != 0) {
        return false;
    }
    Log::Warning("{}: removed an incomplete last record ({} bytes)", file.string(), fileSize - keep);
    fileSize = keep;
    return true;
}

bool DiskQueue::ReadRecords(uint64_t from,
                            const std::function<bool(std::string_view, uint64_t)>& take) const {
    constexpr size_t kChunk = 64 * 1024;
    std::string text;   // the bytes read and not yet handed on: the start of a record
    uint64_t at = from; // the file's offset of text's first byte
    std::string chunk;
    for (uint64_t next = from; next < size;) {
        if (!ReadAt(fd, next, static_cast<size_t>(std::min<uint64_t>(kChunk, size - next)), chunk)) {
            return false;
        }
        next += chunk.size();
        text += chunk;
        size_t start = 0;
        // With "ab\ncd" in text and at = 0, "ab" is handed on with the offset 3 and "cd" waits. If
        // the next chunk starts with a line break, "cd" ends at 3 + 2 + 1 = 6. The view points
        // into text, so take must copy what it wants to keep.
        for (size_t lineEnd; (lineEnd = text.find('\n', start)) != std::string::npos; start = lineEnd + 1) {
            // an empty line is no record: none is ever written
            if (lineEnd > start &&
                !take(std::string_view(text).substr(start, lineEnd - start), at + lineEnd + 1)) {
                // Being told to stop is not an error; false is kept for failed reads.
                return true;
            }
        }
        // The unfinished line moves to the start of text, and at moves with it so that offsets
        // stay those of the file.
        text.erase(0, start);
        at += start;
    }
    return true;
}

bool DiskQueue::Append(std::string_view record) {
    // A line break inside would come back as two records, and an empty line is skipped on reading.
    if (record.empty() || record.find('\n') != std::string_view::npos) {
        Log::Error("Refused a queue record that is empty or holds a line break: {}",
                   Log::Printable(record.substr(0, 60)));
        return false;
    }
    if (fd < 0) {
        inMemory.emplace_back(record);
        return true;
    }
    std::string line = std::string(record) + "\n";
    if (!WriteAll(fd, line) || !FileSync::SyncData(fd)) {
        // once until a write works again: a full disk would otherwise fill the log with one line a record
        if (!appendFailing) {
            Log::Error("Cannot write to the queue file {}: {}; records are refused until it can be written",
                       file.string(), std::strerror(errno));
        }
        appendFailing = true;
        // Part of the line may have reached the file. Cutting back to size lets the next append,
        // which goes to the file's end, start on a fresh line.
        if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
            Log::Error("Cannot cut {} back to {} bytes: {}", file.string(), size, std::strerror(errno));
        }
        return false;
    }
    if (appendFailing) {
        Log::Info("The queue file {} can be written again", file.string());
        appendFailing = false;
    }
    // Size and count move only after the sync, so readers never meet a record that was refused.
    size += line.size();
    ++waiting;
    return true;
}

std::vector<std::string> DiskQueue::Front(size_t maxRecords, size_t maxBytes) const {
    std::vector<std::string> records;
    size_t bytes = 0;
    auto take = [&](std::string_view record) {
        // With maxBytes 10 and records of 6, 3 and 4 bytes, the first two are given (9) and the
        // third would make 13. A first record of 20 bytes is still given, alone. Line breaks are
        // not counted.
        if (records.size() >= maxRecords || (!records.empty() && bytes + record.size() > maxBytes)) {
            return false;
        }
        bytes += record.size();
        records.emplace_back(record);
        return true;
    };
    if (fd < 0) {
        for (const std::string& record : inMemory) {
            if (!take(record)) {
                break;
            }
        }
    } else if (waiting > 0 &&
               !ReadRecords(front, [&](std::string_view record, uint64_t) { return take(record); })) {
        Log::Error("Cannot read the queue file {}: {}", file.string(), std::strerror(errno));
    }
    return records;
}

void DiskQueue::Pop(size_t count) {
    // Asking for more than is waiting empties the queue.
    count = std::min(count, Size());
    if (count == 0) {
        return;
    }
    if (fd < 0) {
        inMemory.erase(inMemory.begin(), inMemory.begin() + static_cast<std::ptrdiff_t>(count));
        return;
    }
    size_t passed = 0;
    uint64_t mark = front;
    // Walks over the records to find where the last one taken ends: popping two from
    // "ab\ncd\nef\n" stops at offset 6.
    const bool read = ReadRecords(front, [&](std::string_view, uint64_t end) {
        mark = end;
        return ++passed < count;
    });
    if (!read) {
        Log::Error("Cannot read the queue file {}: {}", file.string(), std::strerror(errno));
    }
    if (passed == 0) {
        return;
    }
    front = mark;
    // Uses passed rather than count, so front and waiting still agree if reading stopped early.
    waiting -= passed;
    std::string problem;
    // The front in memory has already moved, so a failed write matters only after a restart, when
    // the older mark is read.
    if (!AtomicFile::Write(markFile, std::to_string(mark), &problem)) {
        Log::Error("Cannot record the taken records of {} ({}); they will be given again at the next start",
                   file.string(), problem);
    }
}

} // namespace engine
