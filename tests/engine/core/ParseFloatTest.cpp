/*
 * These tests hold the float parser to the rules of std::from_chars, with the added demand that
 * the whole text is used up. A table covers accepted and refused texts, and the last test writes
 * floats out and reads them back.
 */
#include "engine/core/ParseFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(ParseFloat, ReadsWholeDecimalNumbersAndRefusesWhatFromCharsRefuses) {
    struct Case {
        const char* text;
        bool read;
        float value;
    };
    for (const Case& c : {Case{"1.99", true, 1.99f}, Case{"-0.5", true, -0.5f}, Case{"3e2", true, 300.0f},
                          Case{".25", true, 0.25f}, Case{"7", true, 7.0f}, Case{"", false, 0.0f},
                          Case{"-", false, 0.0f}, Case{" 1", false, 0.0f}, Case{"+1", false, 0.0f},
                          Case{"1 ", false, 0.0f}, Case{"1.5x", false, 0.0f}, Case{"0x10", false, 0.0f},
                          Case{"1e39", false, 0.0f}, Case{"$4.99", false, 0.0f}}) {
        // Reset for each case, so a refused text must leave 0 behind and no half-read number such
        // as the 1.5 of "1.5x".
        float value = 0.0f;
        EXPECT_EQ(engine::ParseFloat(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(ParseFloat, ReadsInfinityAndNotANumberAsFromCharsDoes) {
    float value = 0.0f;
    ASSERT_TRUE(engine::ParseFloat("inf", value));
    EXPECT_EQ(value, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(engine::ParseFloat("nan", value));
    // NaN is not equal even to itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(value));
}

TEST(ParseFloat, ReadsTheShortestTextOfAFloatBackToTheSameBits) {
    for (float original : {0.1f, 1.0f / 3.0f, 16.666666f, 1e-30f, 3.4028235e38f, -123456.79f}) {
        float read = 0.0f;
        char buffer[32];
        // to_chars writes no terminating zero; the returned end pointer sets the length.
        const std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, original).ptr);
        ASSERT_TRUE(engine::ParseFloat(text, read)) << text;
        // Comparing bits demands the exact float and not just a close one.
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(original)) << text;
    }
}

} // namespace
