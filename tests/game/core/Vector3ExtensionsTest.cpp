/*
 * Checks the random offsets of Vector3Extensions::Rnd, both on their own and added to a given
 * vector. The range test draws many offsets for several sets of extents and looks at the limits
 * and at the spread; the last test covers arguments that are left out.
 */
#include "game/core/Vector3Extensions.h"

#include "engine/platform/Random.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

struct Extents {
    float x, y, z;
};

// GoogleTest finds this through the namespace of Extents and uses it to print the parameter when a
// test fails.
void PrintTo(const Extents& c, std::ostream* os) {
    *os << c.x << " " << c.y << " " << c.z;
}

} // namespace

class Vector3ExtensionsRange : public ::testing::TestWithParam<Extents> {
protected:
    // A fixed seed makes the draws repeatable, so the spread checks cannot fail by chance from one
    // run to the next.
    void SetUp() override { engine::Random::Global().Seed(1234); }
};

TEST_P(Vector3ExtensionsRange, ComponentsStayWithinTheirExtentsAndSpreadOnBothSides) {
    const Extents e = GetParam();
    // Both start at zero, so an axis with zero extent keeps them there.
    glm::vec3 lowest(0.0f), highest(0.0f);
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 offset = Vector3Extensions::Rnd(e.x, e.y, e.z);
        // Extents may be negative: -2 allows the same offsets as 2, from -2 to 2.
        EXPECT_LE(std::abs(offset.x), std::abs(e.x));
        EXPECT_LE(std::abs(offset.y), std::abs(e.y));
        EXPECT_LE(std::abs(offset.z), std::abs(e.z));
        lowest = glm::min(lowest, offset);
        highest = glm::max(highest, offset);
    }
    // over 500 draws each side of a non-empty range is reached well past its middle
    EXPECT_LT(lowest.x, -0.5f * std::abs(e.x));
    // Needs a non-zero x extent, since 0 > 0 is false; a new parameter set must respect that.
    EXPECT_GT(highest.x, 0.5f * std::abs(e.x));
    // The z axis stays at exactly zero if, and only if, its extent is zero.
    EXPECT_EQ(lowest.z == 0.0f && highest.z == 0.0f, e.z == 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Extents, Vector3ExtensionsRange,
                         ::testing::Values(Extents{1.0f, 0.0f, 0.0f}, Extents{0.5f, 2.0f, 3.0f},
                                           Extents{-2.0f, 0.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<Extents>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sign becomes a word and the point an underscore. The extents 0.5,
                             // 2, 3 give X0_5Y2Z3, and -2, 0, 1 give MinusX2Y0Z1.
                             const auto part = [](const char* axis, float v) {
                                 std::ostringstream text;
                                 text << axis << std::abs(v);
                                 std::string name = (v < 0.0f ? "Minus" : "") + text.str();
                                 std::replace(name.begin(), name.end(), '.', '_');
                                 return name;
                             };
                             return part("X", info.param.x) + part("Y", info.param.y) +
                                    part("Z", info.param.z);
                         });

TEST(Vector3Extensions, OffsetsTheOriginalAndLeavesMissingComponentsAlone) {
    const glm::vec3 original(10.0f, 1.0f, -4.0f);

    // Only the x extent is given, so x may land between 9.5 and 10.5 while y and z must stay
    // exactly equal.
    const glm::vec3 moved = Vector3Extensions::Rnd(original, 0.5f);

    EXPECT_NEAR(moved.x, original.x, 0.5f);
    EXPECT_EQ(moved.y, original.y);
    EXPECT_EQ(moved.z, original.z);
    EXPECT_EQ(Vector3Extensions::Rnd(), glm::vec3(0.0f));
}
