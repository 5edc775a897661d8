#include "engine/async/FramePool.h"

#include <array>

namespace engine {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32; // blocks of 64, 128, ... 2048 bytes

struct FreeBlock {
    FreeBlock* next;
};

// One thread's free lists. The blocks go back to the heap when the thread ends; a block freed after
// that (by a static destroyed later) goes straight back to the heap.
struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    ~FreeLists();
};

enum class ListsState { NotYet, Alive, Gone };
thread_local ListsState listsState = ListsState::NotYet;

FreeLists::~FreeLists() {
    listsState = ListsState::Gone;
    for (FreeBlock*& head : heads) {
        while (head != nullptr) {
            FreeBlock* block = head;
            head = block->next;
            ::operator delete(block);
        }
    }
}

FreeLists& Lists() {
    thread_local FreeLists lists;
    listsState = ListsState::Alive;
    return lists;
}

// The size class of a block, kClasses when it is too large for any.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

} // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses || listsState == ListsState::Gone) {
        return ::operator new(size);
    }
    FreeBlock*& head = Lists().heads[sizeClass];
    if (head == nullptr) {
        return ::operator new((sizeClass + 1) * kGranule);
    }
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses || listsState == ListsState::Gone) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = Lists().heads[sizeClass];
    head = new (block) FreeBlock{head};
}

} // namespace engine
