/*
 * These tests check that a function reference calls the very object it was given, by watching for
 * state changes that a copy would hide.
 */
#include "engine/core/FunctionRef.h"

#include <gtest/gtest.h>

namespace {

int CallTwice(engine::FunctionRef<int(int)> callable) {
    return callable(1) + callable(2);
}

TEST(FunctionRef, CallsTheCallableItselfNotACopy) {
    int calls = 0;
    auto counting = [&calls](int value) {
        ++calls;
        return value * 10;
    };
    EXPECT_EQ(CallTwice(counting), 30);
    EXPECT_EQ(calls, 2);

    int state = 0;
    auto accumulating = [state](int value) mutable { return state += value; };
    EXPECT_EQ(CallTwice(accumulating), 1 + 3) << "the second call sees the first one's change";
    // Adding 0 reads the stored sum, 1 + 2 = 3; had a copy been called, it would still be 0.
    EXPECT_EQ(accumulating(0), 3) << "the change stays in the lambda that was passed";
}

} // namespace
