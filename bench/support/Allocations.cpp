// The benchmark binary's own operator new and delete: the standard ones over malloc, with a count of the
// allocations made on a thread that asked for counting.
#include "bench/support/Allocations.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Both are per thread and start from constants, so operator new can read them without a lock, and
// a new thread begins with counting off.
thread_local bool counting = false;
thread_local int64_t counted = 0;

// With CURBSIDE_TRACE_ALLOCS set, each counted allocation writes its size and call stack to stderr, one
// line of module+offset pairs (for addr2line), to find where a frame still allocates.
const bool tracing = std::getenv("CURBSIDE_TRACE_ALLOCS") != nullptr;

// Printing and unwinding can allocate and so come back into operator new; with the flag down,
// those inner calls are neither counted nor traced, which also stops endless recursion. Count
// calls this only while counting is on, so raising the flag again at the end restores what it was.
void Trace(std::size_t size) {
    counting = false; // the unwinder may allocate on its first use
    void* frames[24];
    const int depth = backtrace(frames, 24);
    std::fprintf(stderr, "alloc %zu:", size);
    // The two innermost frames are skipped, as that end of the stack is the counting code itself.
    for (int i = 2; i < depth; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) != 0 && info.dli_fname != nullptr) {
            // A return address points just past its call, so one is taken off to land inside the
            // call: a return to offset 0x1234 prints as 0x1233.
            std::fprintf(stderr, " %s+%#zx", info.dli_fname,
                         static_cast<std::size_t>(static_cast<char*>(frames[i]) -
                                                  static_cast<char*>(info.dli_fbase) - 1));
        }
    }
    std::fputc('\n', stderr);
    counting = true;
}

void Count(std::size_t size) {
    if (counting) {
        ++counted;
        if (tracing) {
            Trace(size);
        }
    }
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc may answer a zero size with null, which would read as failure here, so an empty
    // request takes one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count(size);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc is given a whole multiple of the alignment: 100 bytes at 64 become (100 + 63)
    // / 64 * 64 = 128, and 0 bytes become 64.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    // Forwarding to the single-object form keeps this to one count per request.
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
    return operator new(size, alignment, tag);
}

// Memory from malloc and from aligned_alloc alike is released by free, so every delete below can
// ignore its size and alignment.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace bench {

// Switching does not reset the count, so callers compare two readings.
void Allocations::Count(bool on) {
    counting = on;
}

int64_t Allocations::Counted() {
    return counted;
}

void FrameAllocations::Begin() {
    Allocations::Count(true);
    start = Allocations::Counted();
}

// Begin and End must run on the same thread, because both readings come from that thread's count.
// Readings of 500 and 512 add 12 to the total. Counting is left off, even if it was on before
// Begin.
void FrameAllocations::End() {
    const int64_t made = Allocations::Counted() - start;
    Allocations::Count(false);
    total += made;
    worst = std::max(worst, made);
    ++frames;
}

// Frames with 0, 0 and 6 allocations report a mean of 2 and a worst of 6; with no frames the mean
// is 0 instead of a division by zero.
void FrameAllocations::Report(benchmark::State& state) const {
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(total) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_worst_frame"] = static_cast<double>(worst);
}

} // namespace bench
