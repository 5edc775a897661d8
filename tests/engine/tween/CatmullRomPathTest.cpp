/*
 * Checks a Catmull-Rom path against known geometry and against a slower double-precision model of
 * the same curve. The early tests build small paths and look at passing through the points, even
 * speed, and the single-point case. The last test feeds the same points and resolution to the path
 * and to ReferenceCurve, then compares samples at matching fractions. Both must measure length
 * along the same chords, since a fraction means a share of that measured length and not of the
 * true arc.
 */
#include "engine/tween/CatmullRomPath.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
    // PointFraction gives the share of the length at which a point lies, so feeding it back to
    // PointAt has to return that point.
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(path.PointAt(path.PointFraction(i)), points[i], 1e-3f);
    }
    EXPECT_FLOAT_EQ(path.PointFraction(0), 0.0f);
    EXPECT_FLOAT_EQ(path.PointFraction(points.size() - 1), 1.0f);
}

TEST(CatmullRomPath, AStraightLineIsTravelledAtConstantSpeed) {
    CatmullRomPath path;
    // The points are unevenly spaced on purpose. Stepping evenly through the curve parameter would
    // put fraction 0.25 half way through the first segment, at x = 1.625, where travel by distance
    // gives 2.5.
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
    // Neighbouring samples are compared by straight distance, which comes out a little short
    // around a bend, so the ratio is allowed to reach almost 1.1 instead of having to be 1.
    EXPECT_LT(*longest / *shortest, 1.1f) << "shortest " << *shortest << ", longest " << *longest;
}

TEST(CatmullRomPath, ASinglePointStaysPut) {
    CatmullRomPath path;
    path.Build({{1, 2, 3}}, 10);
    EXPECT_FLOAT_EQ(path.Length(), 0.0f);
    // Zero tolerance demands the exact point. With no length to divide by, the direction has to be
    // a zero vector and not NaN.
    ExpectNear(path.PointAt(0.5f), {1, 2, 3}, 0.0f);
    ExpectNear(path.SampleAt(0.5f).direction, {0, 0, 0}, 0.0f);
}

// The curve worked out in double precision from its definition: the point a share of the measured
// length along is found on its straight piece by the chord from the piece's start, solved by bisection.
class ReferenceCurve {
public:
    // Needs at least two points and a positive resolution. The parameter hides the member of the
    // same name, so this-> is what reaches the double-precision copy. Four points at resolution 10
    // make 3 segments, 30 pieces and 31 lengths.
    ReferenceCurve(const std::vector<glm::vec3>& points, int resolution)
        : points(points.begin(), points.end()), resolution(resolution) {
        lengths.push_back(0.0);
        glm::dvec3 previous = this->points.front();
        for (size_t segment = 0; segment + 1 < this->points.size(); ++segment) {
            for (int i = 1; i <= resolution; ++i) {
                const glm::dvec3 point = Evaluate(segment, static_cast<double>(i) / resolution);
                lengths.push_back(lengths.back() + glm::distance(previous, point));
                previous = point;
            }
        }
    }

    CatmullRomPath::Sample SampleAt(double fraction) const {
        const double distance = std::clamp(fraction, 0.0, 1.0) * lengths.back();
        // The search skips the leading 0, so distance 0 yields index 1 and therefore piece 0,
        // where a search from the beginning would make the subtraction below wrap around.
        const size_t above = std::lower_bound(lengths.begin() + 1, lengths.end(), distance) - lengths.begin();
        const size_t piece = std::min(above, lengths.size() - 1) - 1;
        // At resolution 10, piece 23 belongs to segment 2 and starts at u = 0.3.
        const size_t segment = piece / resolution;
        const double step = 1.0 / resolution;
        const double low = static_cast<double>(piece % resolution) * step;
        const glm::dvec3 origin = Evaluate(segment, low);
        const double wanted = distance - lengths[piece];
        double from = low;
        double to = low + step;
        // The wanted point stays between from and to while the gap halves; sixty halvings shrink
        // it to the limit of a double. This relies on the chord from the origin growing along the
        // piece.
        for (int i = 0; i < 60; ++i) {
            const double middle = 0.5 * (from + to);
            (glm::distance(origin, Evaluate(segment, middle)) < wanted ? from : to) = middle;
        }
        const double u = 0.5 * (from + to);
        const glm::dvec3 tangent = Tangent(segment, u);
        const double speed = glm::length(tangent);
        return {glm::vec3(Evaluate(segment, u)), speed > 1e-6 ? glm::vec3(tangent / speed) : glm::vec3(0.0f)};
    }

private:
    // The end points stand in for the missing neighbours, so the first segment has p0 equal to p1
    // and the last has p3 equal to p2.
    void Shape(size_t segment, glm::dvec3& p0, glm::dvec3& p1, glm::dvec3& p2, glm::dvec3& p3) const {
        p0 = points[segment == 0 ? 0 : segment - 1];
        p1 = points[segment];
        p2 = points[segment + 1];
        p3 = points[std::min(segment + 2, points.size() - 1)];
    }
    // At u = 0 this reduces to p1 and at u = 1 to p2, which is why the curve meets its points.
    glm::dvec3 Evaluate(size_t segment, double u) const {
        glm::dvec3 p0, p1, p2, p3;
        Shape(segment, p0, p1, p2, p3);
        return 0.5 * (2.0 * p1 + (p2 - p0) * u + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * u * u +
                      (-p0 + 3.0 * p1 - 3.0 * p2 + p3) * u * u * u);
    }
    // Derivative of Evaluate with respect to u; the two must change together.
    glm::dvec3 Tangent(size_t segment, double u) const {
        glm::dvec3 p0, p1, p2, p3;
        Shape(segment, p0, p1, p2, p3);
        return 0.5 * ((p2 - p0) + 2.0 * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * u +
                      3.0 * (-p0 + 3.0 * p1 - 3.0 * p2 + p3) * u * u);
    }

    std::vector<glm::dvec3> points;
    int resolution;
    // Distance measured from the start of the path to the start of piece k, with the total length
    // as the last entry.
    std::vector<double> lengths;
};

// Walks as the game makes them (cell centres 5.5 by 6 apart with square turns, a door off the grid, a
// point given twice, a long straight drive), sampled as a tween plays them, forwards frame by frame,
// and then at scattered fractions as a rewound or restarted tween asks for them.
TEST(CatmullRomPath, SamplesMatchTheCurveWorkedOutInDoublePrecision) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        int resolution;
    };
    // A doubled point still makes a segment with length: the neighbours pull the curve out and
    // back, here through (5.84375, 0, -0.375) at its middle.
    const std::vector<Case> cases{
        {"square turns",
         {{-11, 0.5f, 12},
          {-5.5f, 0.5f, 12},
          {-5.5f, 0.5f, 18},
          {0, 0.5f, 18},
          {0, 0.5f, 24},
          {1.2f, 0.8f, 27.5f}},
         10},
        {"a point given twice", {{0, 0, 0}, {5.5f, 0, 0}, {5.5f, 0, 0}, {5.5f, 0, 6}, {11, 0, 6}}, 10},
        {"two points", {{3, 0, -6}, {3, 0, 30}}, 10},
        {"a curve in 3D at resolution 4", {{0, 0, 0}, {0, 0, 5}, {5, 2, 5}, {5, 0, 10}, {-3, 1, 12}}, 4},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> anywhere(0.0f, 1.0f);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CatmullRomPath path;
        path.Build(test.points, test.resolution);
        const ReferenceCurve reference(test.points, test.resolution);
        std::vector<float> fractions;
        for (int frame = 0; frame <= 600; ++frame) {
            fractions.push_back(static_cast<float>(frame) / 600.0f);
        }
        for (int i = 0; i < 600; ++i) {
            fractions.push_back(anywhere(random));
        }
        float worstPoint = 0.0f;
        float worstDirection = 0.0f;
        for (const float fraction : fractions) {
            const CatmullRomPath::Sample got = path.SampleAt(fraction);
            const CatmullRomPath::Sample expected = reference.SampleAt(fraction);
            worstPoint = std::max(worstPoint, glm::distance(got.point, expected.point));
            worstDirection = std::max(worstDirection, glm::distance(got.direction, expected.direction));
            // Exact equality, because both calls must land on the same point bit for bit.
            EXPECT_EQ(path.PointAt(fraction), got.point);
        }
        EXPECT_LT(worstPoint, 2e-5f);
        EXPECT_LT(worstDirection, 2e-5f);
    }
}

} // namespace
