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
    // The point and the direction of travel a fraction (0..1) of the length along the curve.
    Sample SampleAt(float fraction) const;
    // Fraction of the length at which the curve passes the point with this index.
    float PointFraction(size_t index) const;

private:
    struct Place {
        size_t segment;
        float u; // 0..1 within the segment
    };
    Place Locate(float fraction) const;
    glm::vec3 Evaluate(size_t segment, float u) const;
    glm::vec3 Tangent(size_t segment, float u) const;
    size_t SegmentCount() const { return controlPoints.size() < 2 ? 0 : controlPoints.size() - 1; }
    // The four points that shape a segment; the ends are repeated beyond the first and last point.
    void SegmentPoints(size_t segment, glm::vec3& p0, glm::vec3& p1, glm::vec3& p2, glm::vec3& p3) const;

    std::vector<glm::vec3> controlPoints;
    std::vector<float> sampleLengths; // length from the start to each sample, resolution samples per segment
    int samplesPerSegment = 1;
};

} // namespace engine
