#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Heap allocations (every form of operator new) made on the benchmark's own thread while counting is
// on; other threads (the GL driver's, the HTTP worker's) are not counted.
class Allocations {
public:
    // Counting on or off for the calling thread; a benchmark turns it off around unmeasured work.
    static void Count(bool on);
    // Allocations counted on this thread so far.
    static int64_t Counted();
};

// Allocations per frame over the frames a benchmark measures: each frame between Begin and End.
class FrameAllocations {
public:
    void Begin();
    void End();
    // allocs_per_frame (the mean) and allocs_worst_frame.
    void Report(benchmark::State& state) const;

private:
    int64_t start = 0;
    int64_t total = 0;
    int64_t frames = 0;
    int64_t worst = 0;
};

} // namespace bench
