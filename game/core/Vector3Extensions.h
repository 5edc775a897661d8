#pragma once

#include <glm/vec3.hpp>

// Random offsets for scattering positions.
class Vector3Extensions {
public:
    // A vector with components drawn uniformly from [-x, x], [-y, y] and [-z, z] (0 where none is given).
    static glm::vec3 Rnd(float x = 0.0f, float y = 0.0f, float z = 0.0f);
    // original plus such a vector.
    static glm::vec3 Rnd(const glm::vec3& original, float x = 0.0f, float y = 0.0f, float z = 0.0f);
};
