#include "engine/async/FramePool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using engine::FramePool;

// A block freed goes to the front of its size class and is the next one handed out for any size of
// that class: blocks are 64 bytes apart in class.
TEST(FramePool, AFreedBlockIsHandedOutAgainForAnySizeOfItsClass) {
    struct Case {
        std::size_t freed;
        std::size_t asked;
    };
    for (const Case& c : {Case{1, 64}, Case{64, 1}, Case{65, 128}, Case{200, 256}, Case{2048, 1985}}) {
        void* block = FramePool::Allocate(c.freed);
        std::memset(block, 0xab, c.freed); // the whole size asked for is usable
        FramePool::Free(block, c.freed);
        void* again = FramePool::Allocate(c.asked);
        EXPECT_EQ(again, block) << c.freed << " then " << c.asked << " bytes";
        FramePool::Free(again, c.asked);
    }
}

TEST(FramePool, ABlockOfAnotherClassIsNotHandedOut) {
    void* small = FramePool::Allocate(64);
    FramePool::Free(small, 64);
    void* larger = FramePool::Allocate(65);
    EXPECT_NE(larger, small);
    void* again = FramePool::Allocate(64);
    EXPECT_EQ(again, small);
    FramePool::Free(larger, 65);
    FramePool::Free(again, 64);
}

TEST(FramePool, ABlockMayBeFreedOnAnotherThread) {
    void* block = FramePool::Allocate(100);
    std::thread([block] {
        FramePool::Free(block, 100);
        void* again = FramePool::Allocate(100);
        EXPECT_EQ(again, block) << "the freeing thread keeps the block";
        FramePool::Free(again, 100);
    }).join();
}

} // namespace
