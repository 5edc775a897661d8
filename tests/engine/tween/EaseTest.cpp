/*
 * Checks ApplyEase against a table holding one expected midpoint per ease. Two tests walk the
 * table, one for the end values 0 and 1 and one for the midpoint, so an ease is covered by them
 * only if it has a row. The other tests look at shape between those times: how an in-out ease
 * relates to its in ease, and how the back eases leave the 0 to 1 range.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;

struct EaseCase {
    Ease ease;
    const char* name;
    double midpoint; // the ease's formula worked out at t = 0.5
};

// An in ease and its out ease mirror each other, so their midpoints add up to 1: 0.25 and 0.75 for
// the quads, -0.015625 and 1.015625 for the elastics. The in-out eases cross 0.5.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5},
    {Ease::InSine, "InSine", 1.0 - std::cos(kPi / 4.0)},
    {Ease::OutSine, "OutSine", std::sin(kPi / 4.0)},
    {Ease::InOutSine, "InOutSine", 0.5},
    {Ease::InQuad, "InQuad", 0.25},
    {Ease::OutQuad, "OutQuad", 0.75},
    {Ease::InOutQuad, "InOutQuad", 0.5},
    {Ease::InCubic, "InCubic", 0.125},
    {Ease::OutCubic, "OutCubic", 0.875},
    {Ease::InOutCubic, "InOutCubic", 0.5},
    {Ease::InQuart, "InQuart", 0.0625},
    {Ease::OutQuart, "OutQuart", 0.9375},
    {Ease::InOutQuart, "InOutQuart", 0.5},
    {Ease::InQuint, "InQuint", 0.03125},
    {Ease::OutQuint, "OutQuint", 0.96875},
    {Ease::InOutQuint, "InOutQuint", 0.5},
    {Ease::InExpo, "InExpo", std::pow(2.0, -5.0)},
    {Ease::OutExpo, "OutExpo", 1.0 - std::pow(2.0, -5.0)},
    {Ease::InOutExpo, "InOutExpo", 0.5},
    {Ease::InCirc, "InCirc", 1.0 - std::sqrt(0.75)},
    {Ease::OutCirc, "OutCirc", std::sqrt(0.75)},
    {Ease::InOutCirc, "InOutCirc", 0.5},
    {Ease::InBack, "InBack", (kBack + 1.0) * 0.125 - kBack * 0.25},
    {Ease::OutBack, "OutBack", 1.0 - (kBack + 1.0) * 0.125 + kBack * 0.25},
    {Ease::InOutBack, "InOutBack", 0.5},
    {Ease::InElastic, "InElastic", -std::pow(2.0, -5.0) * std::sin((5.0 - 10.75) * 2.0 * kPi / 3.0)},
    {Ease::OutElastic, "OutElastic", std::pow(2.0, -5.0) * std::sin((5.0 - 0.75) * 2.0 * kPi / 3.0) + 1.0},
    {Ease::InOutElastic, "InOutElastic", std::sin((10.0 - 11.125) * 2.0 * kPi / 4.5) / 2.0 + 1.0},
    {Ease::InBounce, "InBounce", 1.0 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2.0) + 0.75)},
    {Ease::OutBounce, "OutBounce", 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2.0) + 0.75},
    {Ease::InOutBounce, "InOutBounce", 0.5},
};

TEST(Ease, EveryEaseRunsFromZeroToOne) {
    for (const EaseCase& c : kEases) {
        EXPECT_NEAR(ApplyEase(c.ease, 0.0f), 0.0, 1e-5) << c.name;
        EXPECT_NEAR(ApplyEase(c.ease, 1.0f), 1.0, 1e-5) << c.name;
    }
}

TEST(Ease, EveryEaseMatchesItsFormulaHalfWay) {
    for (const EaseCase& c : kEases) {
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.midpoint, 1e-5) << c.name;
    }
}

TEST(Ease, InOutPlaysTheInEaseAtDoubleSpeedInItsFirstHalf) {
    // Back and elastic have no pair here. In the table above, the in-out elastic divides by 4.5
    // where the in ease divides by 3, so halving one does not give the other.
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InOutSine, Ease::InSine},   {Ease::InOutQuad, Ease::InQuad},
        {Ease::InOutCubic, Ease::InCubic}, {Ease::InOutQuart, Ease::InQuart},
        {Ease::InOutQuint, Ease::InQuint}, {Ease::InOutExpo, Ease::InExpo},
        {Ease::InOutCirc, Ease::InCirc},   {Ease::InOutBounce, Ease::InBounce},
    };
    for (const auto& [inOut, in] : pairs) {
        // For the quads, both sides are 0.125: InQuad(0.5) is 0.25, halved.
        EXPECT_NEAR(ApplyEase(inOut, 0.25f), ApplyEase(in, 0.5f) / 2.0f, 1e-5) << static_cast<int>(inOut);
    }
}

TEST(Ease, BackOvershootsAndTheDefaultIsOutQuad) {
    // InBack at 0.2 is about -0.047, and OutBack at 0.8 mirrors it at about 1.047.
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

} // namespace
