/*
 * Runs engine::Letterbox over a table of window sizes and compares each field of the viewport it
 * returns. A window whose width over height lies between the two limits is filled; a wider one
 * gets side bars, a taller one bars above and below.
 */
#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    int width, height;
    engine::Viewport expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Letterbox : public testing::TestWithParam<Case> {};

constexpr float kTallest = 9.0f / 21.0f;
constexpr float kWidest = 540.0f / 960.0f;

TEST_P(Letterbox, KeepsTheGamePortraitAndCentred) {
    const Case& c = GetParam();
    const engine::Viewport got = engine::Letterbox(c.width, c.height, kTallest, kWidest);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
}

// 1920 x 1080 allows a width of 1080 * 0.5625 = 607.5, rounded to 608, which leaves (1920 - 608) /
// 2 = 656 at the left. 400 x 1200 is 400 * 21 / 9 = 933 high, and half of the odd 267 left over is
// cut to 133.
INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    testing::Values(Case{"DefaultWindowFillsItself", 540, 960, {0, 0, 540, 960}},
                    Case{"HighDpiDefaultFillsItself", 1080, 1920, {0, 0, 1080, 1920}},
                    Case{"TallPhoneWithinTheRange", 1080, 2340, {0, 0, 1080, 2340}},
                    Case{"LandscapeGetsBarsLeftAndRight", 1920, 1080, {656, 0, 608, 1080}},
                    Case{"SquareGetsBarsLeftAndRight", 1000, 1000, {218, 0, 563, 1000}},
                    Case{"VeryTallGetsBarsAboveAndBelow", 400, 1200, {0, 133, 400, 933}},
                    Case{"NothingToDrawOn", 0, 0, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
