#include "engine/tween/CatmullRomPath.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& got, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

TEST(CatmullRomPath, PassesThroughEveryPoint) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 5}, {5, 2, 5}, {5, 0, 10}, {-3, 1, 12}};
    CatmullRomPath path;
    path.Build(points, 10);
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(path.PointAt(path.PointFraction(i)), points[i], 1e-3f);
    }
    EXPECT_FLOAT_EQ(path.PointFraction(0), 0.0f);
    EXPECT_FLOAT_EQ(path.PointFraction(points.size() - 1), 1.0f);
}

TEST(CatmullRomPath, AStraightLineIsTravelledAtConstantSpeed) {
    CatmullRomPath path;
    path.Build({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}}, 20);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
    ExpectNear(path.PointAt(0.25f), {2.5f, 0, 0}, 0.02f);
    ExpectNear(path.PointAt(0.75f), {7.5f, 0, 0}, 0.02f);
    ExpectNear(path.SampleAt(0.5f).direction, {1, 0, 0}, 1e-4f);
}

TEST(CatmullRomPath, EqualFractionsOfACurveAreEqualDistances) {
    CatmullRomPath path;
    path.Build({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}, {5, 0, 10}}, 5);
    std::vector<float> steps;
    for (int i = 0; i < 100; ++i) {
        steps.push_back(glm::distance(path.PointAt(i / 100.0f), path.PointAt((i + 1) / 100.0f)));
    }
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*longest / *shortest, 1.1f) << "shortest " << *shortest << ", longest " << *longest;
}

TEST(CatmullRomPath, ASinglePointStaysPut) {
    CatmullRomPath path;
    path.Build({{1, 2, 3}}, 10);
    EXPECT_FLOAT_EQ(path.Length(), 0.0f);
    ExpectNear(path.PointAt(0.5f), {1, 2, 3}, 0.0f);
    ExpectNear(path.SampleAt(0.5f).direction, {0, 0, 0}, 0.0f);
}

} // namespace
