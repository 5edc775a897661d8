/*
 * Simulates how a screen colour looks in a kind of colour vision and measures how far apart two
 * colours look. ClosestPair is the full path: it passes the entries through Simulate, then Lab,
 * then Difference, and keeps the smallest result. Simulate returns screen values and Lab decodes
 * them to linear light again, so the steps chain without a conversion in between.
 */
#include "game/buses/ColorVision.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Rows of the full-severity matrices, over linear red, green and blue (glm is column-major: transposed).
const glm::mat3 kDeutan = glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, //
                                                   0.280085f, 0.672501f, 0.047413f,  //
                                                   -0.011820f, 0.042940f, 0.968881f));
// Each row of both matrices adds up to about 1, so greys stay as they are: 0.152286 + 1.052583 -
// 0.204868 = 1.000001.
const glm::mat3 kProtan = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, //
                                                   0.114503f, 0.786281f, 0.099216f,  //
                                                   -0.003882f, -0.048116f, 1.051998f));

float ToLinear(float u) {
    return u <= 0.04045f ? u / 12.92f : std::pow((u + 0.055f) / 1.055f, 2.4f);
}

float ToScreen(float u) {
    return u <= 0.0031308f ? 12.92f * u : 1.055f * std::pow(u, 1.0f / 2.4f) - 0.055f;
}

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Hue angle in degrees, 0..360.
float Hue(float a, float b) {
    // A grey has no hue; the fixed 0 lets Difference add both hues and get the other colour's.
    if (a == 0.0f && b == 0.0f) {
        return 0.0f;
    }
    const float degrees = std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

} // namespace

glm::vec3 ColorVision::Simulate(glm::vec4 rgba, Kind kind) {
    if (kind == Kind::Normal) {
        return glm::vec3(rgba);
    }
    const glm::vec3 linear{ToLinear(rgba.x), ToLinear(rgba.y), ToLinear(rgba.z)};
    // Some weights are negative, so saturated colours can leave the range: pure blue gives a
    // Deutan red of -0.228, which becomes 0.
    const glm::vec3 seen = glm::clamp((kind == Kind::Deutan ? kDeutan : kProtan) * linear, 0.0f, 1.0f);
    return {ToScreen(seen.x), ToScreen(seen.y), ToScreen(seen.z)};
}

glm::vec3 ColorVision::Lab(glm::vec3 rgb) {
    const float r = ToLinear(rgb.x);
    const float g = ToLinear(rgb.y);
    const float b = ToLinear(rgb.z);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // The straight segment replaces the cube root near black, where the root is too steep. f(0) is
    // 16/116, which brings L to 0 for black.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

// Sharma, Wu and Dalal's statement of the formula, with the weights kL = kC = kH = 1.
float ColorVision::Difference(glm::vec3 lab1, glm::vec3 lab2) {
    const float c1 = std::hypot(lab1.y, lab1.z);
    const float c2 = std::hypot(lab2.y, lab2.z);
    const float meanC7 = std::pow((c1 + c2) / 2.0f, 7.0f);
    const float g = 0.5f * (1.0f - std::sqrt(meanC7 / (meanC7 + std::pow(25.0f, 7.0f))));
    const float a1 = (1.0f + g) * lab1.y;
    const float a2 = (1.0f + g) * lab2.y;
    const float c1p = std::hypot(a1, lab1.z);
    const float c2p = std::hypot(a2, lab2.z);
    const float h1 = Hue(a1, lab1.z);
    const float h2 = Hue(a2, lab2.z);

    const float dL = lab2.x - lab1.x;
    const float dC = c2p - c1p;
    float dh = 0.0f;
    if (c1p * c2p != 0.0f) {
        dh = h2 - h1;
        // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20.
        dh += dh > 180.0f ? -360.0f : dh < -180.0f ? 360.0f : 0.0f;
    }
    const float dH = 2.0f * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0f));

    const float meanL = (lab1.x + lab2.x) / 2.0f;
    const float meanCp = (c1p + c2p) / 2.0f;
    float meanH = h1 + h2;
    // The mean must lie on the shorter arc too. Hues 350 and 10 sum to 360 and give 0, not 180;
    // hues 300 and 20 sum to 320 and give 340. With a grey in the pair the plain sum stays, which
    // is the other hue.
    if (c1p * c2p != 0.0f) {
        meanH = std::abs(h1 - h2) <= 180.0f ? meanH / 2.0f
                : meanH < 360.0f            ? (meanH + 360.0f) / 2.0f
                                            : (meanH - 360.0f) / 2.0f;
    }
    const float t = 1.0f - 0.17f * std::cos(Radians(meanH - 30.0f)) +
                    0.24f * std::cos(Radians(2.0f * meanH)) + 0.32f * std::cos(Radians(3.0f * meanH + 6.0f)) -
                    0.20f * std::cos(Radians(4.0f * meanH - 63.0f));
    const float rotation = 30.0f * std::exp(-std::pow((meanH - 275.0f) / 25.0f, 2.0f));
    const float meanCp7 = std::pow(meanCp, 7.0f);
    const float rc = 2.0f * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0f, 7.0f)));
    const float sl = 1.0f + 0.015f * (meanL - 50.0f) * (meanL - 50.0f) /
                                std::sqrt(20.0f + (meanL - 50.0f) * (meanL - 50.0f));
    const float sc = 1.0f + 0.045f * meanCp;
    const float sh = 1.0f + 0.015f * meanCp * t;
    const float rt = -std::sin(Radians(2.0f * rotation)) * rc;
    const float l = dL / sl;
    const float c = dC / sc;
    const float h = dH / sh;
    // rt does not go below about -1.74, so the sum is negative only through rounding; the max
    // keeps that from becoming NaN.
    return std::sqrt(std::max(0.0f, l * l + c * c + h * h + rt * c * h));
}

ColorVision::Pair ColorVision::ClosestPair(const std::vector<ColorTable::Entry>& entries, Kind kind) {
    Pair closest{ColorsEnum::None, ColorsEnum::None, INFINITY};
    for (size_t i = 0; i < entries.size(); ++i) {
        const glm::vec3 first = Lab(Simulate(entries[i].rgba, kind));
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const float difference = Difference(first, Lab(Simulate(entries[j].rgba, kind)));
            // The strict comparison keeps the earliest pair on a tie. With fewer than two entries
            // nothing is compared and the result stays None, None and infinity.
            if (difference < closest.difference) {
                closest = {entries[i].color, entries[j].color, difference};
            }
        }
    }
    return closest;
}
