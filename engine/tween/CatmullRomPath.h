#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace engine {

// A Catmull-Rom curve through a list of points in 3D, travelled at constant speed: a fraction of its
// length maps to a point. Each segment is measured with `resolution` straight pieces.
class CatmullRomPath {
public:
    // Points a path's buffers make room for at once: more than any walk or drive across a lot, so that
    // reused buffers grow once rather than with each longer path.
    static constexpr size_t kReservedPoints = 64;

    // Builds the curve through the points, first to last (at least one point).
    void Build(const std::vector<glm::vec3>& points, int resolution);

    // World units along the whole curve (as measured by the straight pieces).
    float Length() const { return sampleLengths.empty() ? 0.0f : sampleLengths.back(); }
    size_t PointCount() const { return controlPoints.size(); }
    struct Sample {
        glm::vec3 point;
        glm::vec3 direction; // unit direction of travel; zero where the curve does not move
    };
    // The point a fraction (0..1) of the length along the curve.
    glm::vec3 PointAt(float fraction) const;
    // The point and the direction of travel a fraction (0..1) of the length along the curve. Cheapest
    // when each fraction asked for is at or a little beyond the one before, as a tween plays.
    Sample SampleAt(float fraction) const;
    // Fraction of the length at which the curve passes the point with this index.
    float PointFraction(size_t index) const;

private:
    // One segment as a cubic in u (0..1): point = a + u (b + u (c + u d)).
    struct Cubic {
        glm::vec3 a, b, c, d;
        glm::vec3 At(float u) const { return a + u * (b + u * (c + u * d)); }
        glm::vec3 TangentAt(float u) const { return b + u * (2.0f * c + u * (3.0f * d)); }
    };
    struct Place {
        size_t segment;
        float u; // 0..1 within the segment
    };
    Place Locate(float fraction) const;
    // The straight piece a distance along the curve falls on: the first whose end is at or beyond it.
    size_t PieceAt(float distance) const;

    std::vector<glm::vec3> controlPoints;
    std::vector<Cubic> cubics;        // one per segment
    std::vector<float> sampleLengths; // length from the start to each sample, resolution samples per segment
    std::vector<glm::vec3> samplePoints; // the curve at each sample
    int samplesPerSegment = 1;
    mutable size_t lastPiece = 0; // where the last lookup fell, where the next one starts looking
};

} // namespace engine
