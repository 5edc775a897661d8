/*
 * Reads the whole log into memory, checks its header, then walks the frames in file order. One
 * running checksum starts with the header and continues through each accepted frame, so a frame
 * can only be verified while all those before it were good. After the first bad frame the walk
 * stops verifying and counts the commits that lie beyond it.
 */
#include "engine/store/WalInspector.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {

namespace {

constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr uint32_t kMagic = 0x377f0682; // its lowest bit says the checksums read big-endian words

uint32_t BigEndian(const std::string& bytes, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

uint32_t LittleEndian(const std::string& bytes, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

// The log's running checksum over `count` bytes (a multiple of 8) from `at`.
struct Checksum {
    uint32_t s0 = 0;
    uint32_t s1 = 0;
    bool bigEndian = true;

    // Each sum feeds the other, so word order matters, and unsigned wraparound is part of the
    // result. From zero, the words 1, 2 give s0 = 1, s1 = 3; the same pair again gives 5 and 10.
    void Add(const std::string& bytes, size_t at, size_t count) {
        for (size_t i = at; i < at + count; i += 8) {
            uint32_t x0 = bigEndian ? BigEndian(bytes, i) : LittleEndian(bytes, i);
            uint32_t x1 = bigEndian ? BigEndian(bytes, i + 4) : LittleEndian(bytes, i + 4);
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    }
    // Stored sums are big-endian even when the summed words are little-endian.
    bool Matches(const std::string& bytes, size_t at) const {
        return s0 == BigEndian(bytes, at) && s1 == BigEndian(bytes, at + 4);
    }
};

} // namespace

WalInspector::Report WalInspector::Inspect(const std::filesystem::path& databaseFile) {
    Report report;
    std::ifstream in(databaseFile.string() + "-wal", std::ios::binary);
    std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (log.size() < kHeaderBytes) {
        return report;
    }
    uint32_t magic = BigEndian(log, 0);
    uint32_t pageSize = BigEndian(log, 8);
    Checksum sum;
    sum.bigEndian = (magic & 1) == 1;
    sum.Add(log, 0, 24);
    bool pageSizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if ((magic & ~1u) != kMagic || !pageSizeOk || !sum.Matches(log, 24)) {
        // a header the database rejects hides every frame behind it
        report.damaged = log.size() > kHeaderBytes;
        return report;
    }
    const uint32_t salt1 = BigEndian(log, 16);
    const uint32_t salt2 = BigEndian(log, 20);
    const size_t frameBytes = kFrameHeaderBytes + pageSize;
    bool broken = false;
    // A partial frame at the end is never examined: with 4096-byte pages a frame takes 4120 bytes,
    // so a 4252-byte log yields one frame.
    for (size_t at = kHeaderBytes; at + frameBytes <= log.size(); at += frameBytes) {
        bool ours = BigEndian(log, at + 8) == salt1 && BigEndian(log, at + 12) == salt2;
        bool commit = BigEndian(log, at + 4) != 0;
        if (!broken) {
            Checksum next = sum;
            // The sum skips the salts and the stored checksum (header bytes 8 to 23), hence the
            // separate salt test.
            next.Add(log, at, 8);
            next.Add(log, at + kFrameHeaderBytes, pageSize);
            if (ours && next.Matches(log, at + 16)) {
                sum = next;
                report.validCommits += commit ? 1 : 0;
                continue;
            }
            broken = true;
            continue; // the bad frame itself may be a write that never finished
        }
        // frames of an earlier log carry other salts and are rightly ignored
        if (ours && commit) {
            ++report.committedAfter;
        }
    }
    report.damaged = report.committedAfter > 0;
    return report;
}

} // namespace engine
