/*
 * Draws each component on its own from the global random generator.
 */
#include "game/core/Vector3Extensions.h"

#include "engine/platform/Random.h"

#include <cmath>

namespace {

float Spread(float extent) {
    // A negative extent counts by its size: -2 gives -2 to 2, not a reversed range.
    const float magnitude = std::abs(extent);
    return engine::Random::Global().Range(-magnitude, magnitude);
}

} // namespace

glm::vec3 Vector3Extensions::Rnd(float x, float y, float z) {
    return {Spread(x), Spread(y), Spread(z)};
}

glm::vec3 Vector3Extensions::Rnd(const glm::vec3& original, float x, float y, float z) {
    return original + Rnd(x, y, z);
}
