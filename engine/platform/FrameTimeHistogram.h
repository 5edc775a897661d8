#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// The real time each frame of a windowed run took, kept as counts in steps of a tenth of a millisecond
// (one bucket holds everything from a second up), so that a run of any length costs the same memory and
// no frame allocates. Uneven frames (a stall the eye sees as a hitch) show as a high 99th percentile or
// worst frame next to an even median.
class FrameTimeHistogram {
public:
    void Add(float seconds);

    int64_t frames() const { return count; }
    // Milliseconds within which the given share (0..1) of the frames finished; 0 without frames.
    float PercentileMs(double share) const;
    float worstMs() const { return worst; }
    // "N frames: median X ms, 99th percentile Y ms, worst Z ms"
    std::string Summary() const;

private:
    static constexpr float kBucketMs = 0.1f;
    static constexpr int kBuckets = 10000; // up to one second
    std::array<int64_t, kBuckets + 1> counts{};
    int64_t count = 0;
    float worst = 0.0f;
};

} // namespace engine
