#include "engine/tween/CatmullRomPath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

void CatmullRomPath::Build(const std::vector<glm::vec3>& points, int resolution) {
    assert(!points.empty() && "a path needs a point");
    controlPoints.reserve(std::max(points.size(), kReservedPoints));
    controlPoints.assign(points.begin(), points.end());
    samplesPerSegment = std::max(resolution, 1);
    lastPiece = 0;

    // Each segment is shaped by the points either side of it; the ends are repeated beyond the first
    // and last point.
    cubics.reserve(controlPoints.capacity());
    cubics.clear();
    const size_t last = controlPoints.size() - 1;
    for (size_t segment = 0; segment < last; ++segment) {
        const glm::vec3 p0 = controlPoints[segment == 0 ? 0 : segment - 1];
        const glm::vec3 p1 = controlPoints[segment];
        const glm::vec3 p2 = controlPoints[segment + 1];
        const glm::vec3 p3 = controlPoints[std::min(segment + 2, last)];
        cubics.push_back({p1, 0.5f * (p2 - p0), 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3),
                          0.5f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3)});
    }

    const size_t samples = controlPoints.capacity() * static_cast<size_t>(samplesPerSegment) + 1;
    sampleLengths.reserve(samples);
    samplePoints.reserve(samples);
    sampleLengths.assign(1, 0.0f);
    samplePoints.assign(1, controlPoints.front());
    for (size_t segment = 0; segment < cubics.size(); ++segment) {
        for (int i = 1; i <= samplesPerSegment; ++i) {
            // A segment's end is its next control point itself, where the next segment starts.
            const glm::vec3 point = i == samplesPerSegment
                                        ? controlPoints[segment + 1]
                                        : cubics[segment].At(static_cast<float>(i) / samplesPerSegment);
            sampleLengths.push_back(sampleLengths.back() + glm::distance(samplePoints.back(), point));
            samplePoints.push_back(point);
        }
    }
}

size_t CatmullRomPath::PieceAt(float distance) const {
    // Walks from the piece of the last lookup: a playing tween asks for the same piece or one a little
    // further on. Ties go to the first piece, as a binary search for the first end at or beyond would.
    const size_t lastStart = sampleLengths.size() - 2;
    size_t piece = std::min(lastPiece, lastStart);
    while (piece < lastStart && sampleLengths[piece + 1] < distance) {
        ++piece;
    }
    while (piece > 0 && sampleLengths[piece] >= distance) {
        --piece;
    }
    lastPiece = piece;
    return piece;
}

CatmullRomPath::Place CatmullRomPath::Locate(float fraction) const {
    const float total = Length();
    if (total <= 0.0f) {
        return {0, 0.0f};
    }
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * total;
    const size_t piece = PieceAt(distance);
    const size_t segment = piece / samplesPerSegment;
    const float step = 1.0f / samplesPerSegment;
    const float pieceStart = static_cast<float>(piece % samplesPerSegment) * step;
    const float wanted = distance - sampleLengths[piece];
    const float span = sampleLengths[piece + 1] - sampleLengths[piece];
    if (span <= 0.0f) {
        return {segment, pieceStart + step};
    }
    // The curve's speed changes along a piece; Newton steps find where the chord from the piece's start is
    // as long as the distance wanted into it, so that equal distances take equal time. Steps on the
    // squared chord need no square root, and once a step is tiny the next would change nothing that shows.
    const Cubic& cubic = cubics[segment];
    const glm::vec3& origin = samplePoints[piece];
    const float wantedSquared = wanted * wanted;
    float u = pieceStart + wanted / span * step;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 chord = cubic.At(u) - origin;
        const float slope = 2.0f * glm::dot(chord, cubic.TangentAt(u));
        if (std::abs(slope) < 1e-12f) {
            break;
        }
        const float correction = (wantedSquared - glm::dot(chord, chord)) / slope;
        u = std::clamp(u + correction, pieceStart, pieceStart + step);
        if (std::abs(correction) < 1e-4f * step) {
            break;
        }
    }
    return {segment, u};
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
    if (cubics.empty()) {
        return controlPoints.front();
    }
    const Place place = Locate(fraction);
    return cubics[place.segment].At(place.u);
}

CatmullRomPath::Sample CatmullRomPath::SampleAt(float fraction) const {
    if (cubics.empty()) {
        return {controlPoints.front(), glm::vec3(0.0f)};
    }
    const Place place = Locate(fraction);
    const Cubic& cubic = cubics[place.segment];
    const glm::vec3 tangent = cubic.TangentAt(place.u);
    const float length = glm::length(tangent);
    return {cubic.At(place.u), length > 1e-6f ? tangent / length : glm::vec3(0.0f)};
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
