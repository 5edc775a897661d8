#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Min-priority queue: the entry of lowest priority leaves first and, among equal priorities, the entry
// enqueued first. The same item may be queued several times; each entry leaves on its own.
template <typename T, typename Priority = float> class PriorityQueue {
public:
    // Adds an entry; O(log n).
    void Enqueue(T item, Priority priority) {
        entries.push_back(Entry{std::move(item), priority, nextOrder++});
        std::push_heap(entries.begin(), entries.end(), Later{});
    }

    // Removes and returns the entry of lowest priority, first enqueued among equals. The queue must not
    // be empty.
    T Dequeue() {
        assert(!entries.empty() && "Dequeue on an empty priority queue");
        std::pop_heap(entries.begin(), entries.end(), Later{});
        T item = std::move(entries.back().item);
        entries.pop_back();
        return item;
    }

    // The entry Dequeue would return, left in place. The queue must not be empty.
    const T& Peek() const {
        assert(!entries.empty() && "Peek on an empty priority queue");
        return entries.front().item;
    }
    // Its priority.
    Priority PeekPriority() const {
        assert(!entries.empty() && "PeekPriority on an empty priority queue");
        return entries.front().priority;
    }

    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    // Drops every entry and restarts the insertion counter.
    void Clear() {
        entries.clear();
        nextOrder = 0;
    }

private:
    struct Entry {
        T item;
        Priority priority;
        uint64_t order; // insertion counter: breaks ties between equal priorities
    };
    // Heap order: true when a leaves after b, so the heap's front is the entry to leave first.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.priority != b.priority) {
                return b.priority < a.priority;
            }
            return a.order > b.order;
        }
    };

    std::vector<Entry> entries;
    uint64_t nextOrder = 0;
};

} // namespace engine
