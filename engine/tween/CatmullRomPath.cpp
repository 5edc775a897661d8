#include "engine/tween/CatmullRomPath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>

namespace engine {

void CatmullRomPath::Build(const std::vector<glm::vec3>& points, int resolution) {
    assert(!points.empty() && "a path needs a point");
    controlPoints.reserve(std::max(points.size(), kReservedPoints));
    controlPoints.assign(points.begin(), points.end());
    samplesPerSegment = std::max(resolution, 1);
    sampleLengths.reserve(controlPoints.capacity() * static_cast<size_t>(samplesPerSegment) + 1);
    sampleLengths.clear();
    sampleLengths.push_back(0.0f);
    glm::vec3 previous = controlPoints.front();
    for (size_t segment = 0; segment < SegmentCount(); ++segment) {
        for (int i = 1; i <= samplesPerSegment; ++i) {
            const glm::vec3 point = Evaluate(segment, static_cast<float>(i) / samplesPerSegment);
            sampleLengths.push_back(sampleLengths.back() + glm::distance(previous, point));
            previous = point;
        }
    }
}

void CatmullRomPath::SegmentPoints(size_t segment, glm::vec3& p0, glm::vec3& p1, glm::vec3& p2,
                                   glm::vec3& p3) const {
    const size_t last = controlPoints.size() - 1;
    p0 = controlPoints[segment == 0 ? 0 : segment - 1];
    p1 = controlPoints[segment];
    p2 = controlPoints[segment + 1];
    p3 = controlPoints[std::min(segment + 2, last)];
}

glm::vec3 CatmullRomPath::Evaluate(size_t segment, float u) const {
    glm::vec3 p0, p1, p2, p3;
    SegmentPoints(segment, p0, p1, p2, p3);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::Tangent(size_t segment, float u) const {
    glm::vec3 p0, p1, p2, p3;
    SegmentPoints(segment, p0, p1, p2, p3);
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                   3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u * u);
}

CatmullRomPath::Place CatmullRomPath::Locate(float fraction) const {
    const float total = Length();
    const size_t lastSample = sampleLengths.size() - 1;
    if (total <= 0.0f || lastSample == 0) {
        return {0, 0.0f};
    }
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * total;
    // The first sample at or beyond the distance; the point lies on the piece that ends there.
    const auto above = std::lower_bound(sampleLengths.begin() + 1, sampleLengths.end(), distance);
    const size_t piece = std::min(static_cast<size_t>(above - sampleLengths.begin()), lastSample) - 1;
    const size_t segment = piece / samplesPerSegment;
    const float step = 1.0f / samplesPerSegment;
    const float pieceStart = static_cast<float>(piece % samplesPerSegment) * step;
    const float wanted = distance - sampleLengths[piece];
    const float span = sampleLengths[piece + 1] - sampleLengths[piece];
    float u = pieceStart + (span > 0.0f ? wanted / span : 1.0f) * step;
    // The curve's speed changes along a piece; Newton steps on the chord from the piece's start make
    // equal distances take equal time.
    const glm::vec3 origin = Evaluate(segment, pieceStart);
    for (int i = 0; i < 3 && span > 0.0f; ++i) {
        const float speed = glm::length(Tangent(segment, u));
        if (speed < 1e-6f) {
            break;
        }
        u = std::clamp(u + (wanted - glm::distance(origin, Evaluate(segment, u))) / speed, pieceStart,
                       pieceStart + step);
    }
    return {segment, u};
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
    if (SegmentCount() == 0) {
        return controlPoints.front();
    }
    const Place place = Locate(fraction);
    return Evaluate(place.segment, place.u);
}

CatmullRomPath::Sample CatmullRomPath::SampleAt(float fraction) const {
    if (SegmentCount() == 0) {
        return {controlPoints.front(), glm::vec3(0.0f)};
    }
    const Place place = Locate(fraction);
    const glm::vec3 tangent = Tangent(place.segment, place.u);
    const float length = glm::length(tangent);
    return {Evaluate(place.segment, place.u), length > 1e-6f ? tangent / length : glm::vec3(0.0f)};
}

float CatmullRomPath::PointFraction(size_t index) const {
    const float total = Length();
    if (total <= 0.0f) {
        return 0.0f;
    }
    const size_t sample = std::min(index * samplesPerSegment, sampleLengths.size() - 1);
    return sampleLengths[sample] / total;
}

} // namespace engine
