#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Reused memory for coroutine frames and routine records, which the game makes and ends by the dozen
// every frame: a freed block waits on its thread's list for the next block of its size class instead of
// going back to the heap. Blocks above the largest class come from the heap as usual.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    // `size` is the size the block was allocated with.
    static void Free(void* block, std::size_t size) noexcept;
};

// An allocator over the pool, for std::allocate_shared.
template <typename T> struct FramePoolAllocator {
    using value_type = T;
    FramePoolAllocator() = default;
    template <typename U> FramePoolAllocator(const FramePoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(FramePool::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { FramePool::Free(block, count * sizeof(T)); }
    template <typename U> bool operator==(const FramePoolAllocator<U>&) const noexcept { return true; }
};

// Coroutine promises derive from this so their frames come from the pool.
struct PooledFrame {
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }
};

} // namespace engine
