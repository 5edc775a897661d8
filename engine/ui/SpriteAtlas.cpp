/*
 * Rasterizes named shapes into the alpha channel of one texture and hands out sprites that refer
 * to it. Circles, rings and rounded rectangles supply a coverage function to AddShape, while
 * polygons are sampled as a whole; both end in Place, which finds or reserves the spot, queues the
 * painting and records the sprite. Sprites hold a pointer to the atlas's own image, so the atlas
 * must outlive them and stay at its address.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/platform/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Coverage of a pixel from the signed distance of its centre to a shape's edge (negative inside).
float FromDistance(float distance) {
    // A ramp one pixel wide: 0.5 with the centre on the edge, 1 from half a pixel inside, 0 from
    // half a pixel outside.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// q is the point relative to the centre of the nearest corner's circle. The length measures points
// beyond that centre, the min term those deeper inside. For half size (10, 10), radius 4 and point
// (10, 0), q is (4, -6) and the result 4 + 0 - 4 = 0, on the edge.
float RoundedRectDistance(glm::vec2 point, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(point) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Samples per pixel along each axis for a polygon's smooth edges.
constexpr int kPolygonSamples = 4;

// Coverage of each pixel of a width x height picture by the polygon (even-odd): the share of its
// kPolygonSamples x kPolygonSamples samples inside, row by row of pixels from the bottom. A row of samples
// crosses the polygon's edges at a few points; a sample is inside when an odd number of them lie to its
// right, so one sweep along the row settles every sample of it.
std::vector<float> PolygonCoverage(int width, int height, const std::vector<glm::vec2>& polygon) {
    std::vector<int> inside(static_cast<size_t>(width) * height, 0);
    std::vector<float> crossings;
    for (int y = 0; y < height; ++y) {
        for (int sy = 0; sy < kPolygonSamples; ++sy) {
            // The four samples of pixel 0 lie at 0.125, 0.375, 0.625 and 0.875.
            const float sampleY = (y + 0.5f) + ((sy + 0.5f) / kPolygonSamples - 0.5f);
            crossings.clear();
            // j trails i and starts at the last point, so the closing edge is included. The caller
            // ensures that there are at least three points.
            for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                const glm::vec2& a = polygon[i];
                const glm::vec2& b = polygon[j];
                // The strict comparison on both ends counts a corner shared by two edges
                // consistently, and skips horizontal edges, which would divide by zero below.
                if ((a.y > sampleY) != (b.y > sampleY)) {
                    crossings.push_back((b.x - a.x) * (sampleY - a.y) / (b.y - a.y) + a.x);
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Never moves back within a row of samples, which works because the crossings are
            // sorted and sampleX only grows. With crossings at 2 and 5, sample 1.125 has two to
            // its right and is outside, 3.125 has one and is inside, 6.125 has none and is
            // outside.
            size_t passed = 0; // crossings at or left of the sample
            for (int x = 0; x < width; ++x) {
                for (int sx = 0; sx < kPolygonSamples; ++sx) {
                    const float sampleX = (x + 0.5f) + ((sx + 0.5f) / kPolygonSamples - 0.5f);
                    while (passed < crossings.size() && crossings[passed] <= sampleX) {
                        ++passed;
                    }
                    inside[static_cast<size_t>(y) * width + x] += (crossings.size() - passed) % 2;
                }
            }
        }
    }
    std::vector<float> coverage(inside.size());
    std::transform(inside.begin(), inside.end(), coverage.begin(), [](int samples) {
        return static_cast<float>(samples) / (kPolygonSamples * kPolygonSamples);
    });
    return coverage;
}

} // namespace

SpriteAtlas::SpriteAtlas(int size) : image(size, size), packer(size, size, 2) {
    // white everywhere, transparent, so filtering at a picture's edge blends towards its own colour
    image.Paint([](std::vector<uint8_t>& pixels, int) {
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        }
    });
}

// The coverage function gets pixel centres in the sprite's own pixels. It is copied into the
// painter, which may run after this call returns, so it must not refer to the caller's locals.
Sprite SpriteAtlas::AddShape(const std::string& name, int width, int height, const Coverage& coverage) {
    return Place(name, width, height, [width, height, coverage](uint8_t* corner, int rowPixels) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float alpha = std::clamp(coverage({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
                // rowPixels is the width of the whole atlas, not of the sprite. Only alpha is
                // written, so the colour stays white.
                corner[(static_cast<size_t>(y) * rowPixels + x) * 4 + 3] =
                    static_cast<uint8_t>(std::lround(alpha * 255.0f));
            }
        }
    });
}

// The name decides: a second add under a known name returns the first sprite, even if its size or
// shape differs. When there is no room the result is an invalid sprite, and the name stays
// unrecorded.
Sprite SpriteAtlas::Place(const std::string& name, int width, int height,
                          std::function<void(uint8_t* corner, int rowPixels)> paint) {
    if (auto found = sprites.find(name); found != sprites.end()) {
        return found->second;
    }
    const auto corner = packer.Insert(width, height);
    if (!corner) {
        Log::Error("Sprite atlas full: \"{}\" ({} x {} pixels) was not added", name, width, height);
        return {};
    }
    image.Paint([at = *corner, paint = std::move(paint)](std::vector<uint8_t>& pixels, int rowPixels) {
        paint(pixels.data() + (static_cast<size_t>(at.y) * rowPixels + at.x) * 4, rowPixels);
    });
    image.MarkChanged();
    const glm::vec2 atlas(static_cast<float>(image.width()), static_cast<float>(image.height()));
    // In a 512 pixel atlas, a 64 pixel wide sprite at x = 128 spans u from 0.25 to 0.375.
    const glm::vec2 min = glm::vec2(*corner) / atlas;
    const glm::vec2 max = glm::vec2(*corner + glm::ivec2(width, height)) / atlas;
    Sprite sprite{&image, {min.x, min.y, max.x, max.y}, {width, height}};
    sprites.emplace(name, sprite);
    return sprite;
}

Sprite SpriteAtlas::AddCircle(const std::string& name, int diameter) {
    const float radius = diameter * 0.5f;
    return AddShape(name, diameter, diameter, [radius](glm::vec2 p) {
        return FromDistance(glm::length(p - glm::vec2(radius)) - radius);
    });
}

Sprite SpriteAtlas::AddRing(const std::string& name, int diameter, float thickness) {
    const float radius = diameter * 0.5f;
    return AddShape(name, diameter, diameter, [radius, thickness](glm::vec2 p) {
        const float fromCenter = glm::length(p - glm::vec2(radius));
        // The distance to the band's middle line, less half the thickness: diameter 64 and
        // thickness 8 cover radii 24 to 32, so the ring's outer edge touches the picture's sides.
        return FromDistance(std::abs(fromCenter - (radius - thickness * 0.5f)) - thickness * 0.5f);
    });
}

Sprite SpriteAtlas::AddRoundedRect(const std::string& name, int width, int height, float radius) {
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    // Half the shorter side is the largest radius that fits: 50 on a 100 x 40 picture becomes 20,
    // giving round ends.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return AddShape(name, width, height,
                    [half, r](glm::vec2 p) { return FromDistance(RoundedRectDistance(p - half, half, r)); });
}

// Points are fractions of the picture: (0.5, 1) in 200 x 100 becomes (100, 100).
Sprite SpriteAtlas::AddPolygon(const std::string& name, int width, int height,
                               const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> polygon;
    for (const glm::vec2& point : points) {
        polygon.push_back(point * glm::vec2(width, height));
    }
    // Too few points enclose no area; the sprite is fully transparent but still takes its room and
    // name.
    if (polygon.size() < 3) {
        return AddShape(name, width, height, [](glm::vec2) { return 0.0f; });
    }
    // The polygon is captured by value for the later painting, and its coverage is computed once
    // for all pixels.
    return Place(name, width, height, [width, height, polygon](uint8_t* corner, int rowPixels) {
        const std::vector<float> coverage = PolygonCoverage(width, height, polygon);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                corner[(static_cast<size_t>(y) * rowPixels + x) * 4 + 3] = static_cast<uint8_t>(std::lround(
                    std::clamp(coverage[static_cast<size_t>(y) * width + x], 0.0f, 1.0f) * 255.0f));
            }
        }
    });
}

// Outer and inner corners alternate counterclockwise, starting with a tip at (0.5, 1). Five tips
// give ten points 36 degrees apart. The result is in fractions, as AddPolygon expects; zero tips
// give an empty list.
std::vector<glm::vec2> SpriteAtlas::StarPoints(int tips, float innerRatio) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        const float radius = (i % 2 == 0 ? 0.5f : 0.5f * innerRatio);
        const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / tips);
        points.push_back(glm::vec2(0.5f) + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// An unknown name gives an invalid sprite, which an Image draws as its tint alone, and warns on
// every call.
Sprite SpriteAtlas::Get(const std::string& name) const {
    if (auto found = sprites.find(name); found != sprites.end()) {
        return found->second;
    }
    Log::Warning("Sprite atlas has no sprite \"{}\"", name);
    return {};
}

} // namespace engine
