#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seeded random source. The game draws from Random::Global(), which the runtime seeds from --seed,
// so a headless run is reproducible from its seed and its input.
class Random {
public:
    explicit Random(uint32_t seed = 0) : engine(seed) {}

    void Seed(uint32_t seed) { engine.seed(seed); }
    // Uniform in [0, 1].
    float Value();
    // Uniform in [min, max] for floats.
    float Range(float min, float max);
    // Uniform in [minInclusive, maxExclusive) for integers; minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

    static Random& Global();

private:
    std::mt19937 engine;
};

} // namespace engine
