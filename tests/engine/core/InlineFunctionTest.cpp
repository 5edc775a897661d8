/*
 * These tests check the ownership rules of a move-only style function wrapper: what it holds, when
 * it is empty and when its capture is destroyed. The first counts the owners of a shared_ptr to
 * see each capture live and go. The others cover empty sources and state kept between calls.
 */
#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

using engine::InlineFunction;

// Captures that live inside the object and captures too large for it go the same way: each is called,
// moved and destroyed exactly once (the shared_ptr's count shows every copy still alive).
TEST(InlineFunction, KeepsSmallAndLargeCapturesAliveUntilItGoes) {
    auto token = std::make_shared<int>(7);
    std::array<char, 200> large{};
    large[0] = 'x';
    struct Case {
        const char* name;
        InlineFunction<int(int)> function;
    };
    // Both lambdas copy the token, so with the local one there are three owners. The 200-byte
    // array makes the second capture large.
    Case cases[] = {
        {"inside", [token](int add) { return *token + add; }},
        {"on the heap", [token, large](int add) { return *token + add + (large[0] == 'x' ? 100 : 0); }},
    };
    EXPECT_EQ(token.use_count(), 3);
    EXPECT_EQ(cases[0].function(1), 8);
    EXPECT_EQ(cases[1].function(1), 108);
    // By reference, so that the move empties the entry in the array itself.
    for (Case& each : cases) {
        const long before = token.use_count();
        InlineFunction<int(int)> moved = std::move(each.function);
        EXPECT_FALSE(each.function) << each.name << ": the source is empty after a move";
        // The large case adds 100, so its 107 and the small case's 7 both leave 7.
        EXPECT_EQ(moved(0) % 100, 7) << each.name;
        EXPECT_EQ(token.use_count(), before) << each.name << ": a move copies nothing";
        moved = nullptr;
        EXPECT_FALSE(moved);
        // The count goes from 3 to 2 in the first round and from 2 to 1 in the second, which
        // leaves only the local token.
        EXPECT_EQ(token.use_count(), before - 1) << each.name << ": emptied, it lets its capture go";
    }
    EXPECT_EQ(token.use_count(), 1) << "every capture was destroyed once";
}

TEST(InlineFunction, AnEmptyStdFunctionOrNullPointerMakesAnEmptyOne) {
    // The emptiness must carry over. A wrapper that merely stored the empty std::function would
    // look callable and throw when called.
    EXPECT_FALSE(InlineFunction<void()>(std::function<void()>()));
    EXPECT_FALSE(InlineFunction<void()>(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(InlineFunction<void()>(nullptr));

    std::string heard;
    InlineFunction<void(const std::string&)> wrapped(
        std::function<void(const std::string&)>([&](const std::string& word) { heard += word; }));
    ASSERT_TRUE(wrapped);
    wrapped("a");
    wrapped("b");
    EXPECT_EQ(heard, "ab");
}

TEST(InlineFunction, AMutableLambdaKeepsItsStateBetweenCalls) {
    InlineFunction<int()> counter([count = 0]() mutable { return ++count; });
    counter();
    EXPECT_EQ(counter(), 2);
    InlineFunction<int()> moved = std::move(counter);
    // The two calls before the move left the count at 2, so a capture started afresh would give 1
    // here.
    EXPECT_EQ(moved(), 3) << "the state moves with it";
}

} // namespace
