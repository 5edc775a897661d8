/*
 * These tests pin down the order in which a priority queue gives its entries back: the lowest
 * priority first, and among equals the one queued earliest. Most of them fill a queue and compare
 * what Drain takes out with a list written in the expected order. The others cover duplicates and
 * reuse after clearing.
 */
#include "engine/containers/PriorityQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the queue by reference and leaves it empty, so a test can drain it only once.
std::vector<std::string> Drain(engine::PriorityQueue<std::string>& queue) {
    std::vector<std::string> order;
    while (!queue.Empty()) {
        order.push_back(queue.Dequeue());
    }
    return order;
}

TEST(PriorityQueue, LowestPriorityLeavesFirst) {
    engine::PriorityQueue<std::string> queue;
    queue.Enqueue("c", 3.0f);
    queue.Enqueue("a", 1.0f);
    queue.Enqueue("b", 2.0f);
    EXPECT_EQ(queue.Peek(), "a");
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(PriorityQueue, EqualPrioritiesLeaveInInsertionOrder) {
    // enough entries that the heap reorders them internally many times
    engine::PriorityQueue<std::string> queue;
    std::vector<std::string> expected;
    // The two priorities alternate on the way in, so the heap has to separate them while keeping
    // the 200 entries of each in their order.
    for (int i = 0; i < 200; ++i) {
        queue.Enqueue("five-" + std::to_string(i), 5.0f);
        queue.Enqueue("one-" + std::to_string(i), 1.0f);
    }
    for (int i = 0; i < 200; ++i) {
        expected.push_back("one-" + std::to_string(i));
    }
    for (int i = 0; i < 200; ++i) {
        expected.push_back("five-" + std::to_string(i));
    }
    EXPECT_EQ(Drain(queue), expected);
}

TEST(PriorityQueue, TieOrderCountsFromTheEnqueueNotFromTheFirstEntry) {
    engine::PriorityQueue<std::string> queue;
    queue.Enqueue("early", 2.0f);
    queue.Enqueue("first low", 1.0f);
    EXPECT_EQ(queue.Dequeue(), "first low");
    // The new entry joins after one has left. It ties with "early", which has waited longer and
    // must still go first, whatever places the two have in the heap.
    queue.Enqueue("late", 2.0f);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"early", "late"}));
}

TEST(PriorityQueue, SameItemMayBeQueuedTwice) {
    engine::PriorityQueue<int> queue;
    // Queuing an equal item again adds a second entry and does not change the priority of the
    // first.
    queue.Enqueue(7, 4.0f);
    queue.Enqueue(7, 2.0f);
    EXPECT_EQ(queue.Count(), 2u);
    EXPECT_EQ(queue.Dequeue(), 7);
    EXPECT_EQ(queue.Dequeue(), 7);
    EXPECT_TRUE(queue.Empty());
}

TEST(PriorityQueue, ClearEmptiesTheQueue) {
    engine::PriorityQueue<int> queue;
    queue.Enqueue(1, 1.0f);
    queue.Enqueue(2, 1.0f);
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    // A cleared queue must be usable again, with ties still in insertion order.
    queue.Enqueue(3, 1.0f);
    queue.Enqueue(4, 1.0f);
    EXPECT_EQ(queue.Dequeue(), 3);
}

} // namespace
