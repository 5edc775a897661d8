#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Records kept in order in a file, one line of text each, with a durable mark of how many have been
// taken off the front. Taken records stay in the file, which thus is also the complete local log; the
// mark lives beside it in "<file>.sent". Append and Pop reach the disk before they return, so a crash, a
// power cut or a restart loses no record and gives back every record not yet popped. A record can be
// given twice only when the mark could not be written: whoever takes records must tolerate that. While the
// file is in use, the queue holds only where its front is and how many records wait, and reads records
// from the file when they are asked for, so its memory stays the same however many wait (a game without
// an upload address never takes any). Main thread only.
class DiskQueue {
public:
    DiskQueue() = default;
    ~DiskQueue();
    DiskQueue(const DiskQueue&) = delete;
    DiskQueue& operator=(const DiskQueue&) = delete;

    // Opens or creates the file and its folder. A last line cut short by an interrupted write is removed;
    // a mark that does not fit the file is logged and reset to the start. False (logged) when the file
    // cannot be used: the queue then keeps its records in memory only.
    bool Open(const std::filesystem::path& file);

    // Adds a record at the back. A record that is empty or holds a line break is refused (logged, false),
    // as is one that cannot be written (the file is left as it was; logged once until a write works again).
    bool Append(std::string_view record);
    // Up to maxRecords records from the front, in order, stopping before their text passes maxBytes
    // (the first record is always given).
    std::vector<std::string> Front(size_t maxRecords, size_t maxBytes = SIZE_MAX) const;
    // Takes up to count records off the front.
    void Pop(size_t count);

    // Records not yet popped.
    size_t Size() const { return fd >= 0 ? waiting : inMemory.size(); }
    bool Empty() const { return Size() == 0; }
    // The file in use; empty while the queue lives in memory.
    const std::filesystem::path& File() const { return file; }

private:
    void Close();
    uint64_t ReadMark(uint64_t fileSize) const;
    bool RemoveTornTail(uint64_t& fileSize);
    // Reads the file's records from the offset `from` on, in order, handing each with the offset just past
    // its line break to `take` until it returns false; false when the file cannot be read.
    bool ReadRecords(uint64_t from, const std::function<bool(std::string_view, uint64_t)>& take) const;

    std::filesystem::path file;
    std::filesystem::path markFile;
    int fd = -1;
    uint64_t size = 0;                // bytes in the file
    uint64_t front = 0;               // the file's offset of the first record not yet popped
    size_t waiting = 0;               // the file's records not yet popped
    std::deque<std::string> inMemory; // the records not yet popped while no file is in use
    bool appendFailing = false;       // the last append could not be written (logged once)
};

} // namespace engine
