/*
 * Draws floats and integers from one shared engine; an empty range returns its lower bound without
 * advancing it.
 */
#include "engine/platform/Random.h"

namespace engine {

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, max)(engine);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The standard distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
}

Random& Random::Global() {
    static Random random;
    return random;
}

} // namespace engine
