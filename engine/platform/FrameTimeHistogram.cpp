/*
 * Counts frame times in fixed steps and finds a percentile by adding up the counts from the
 * fastest bucket.
 */
#include "engine/platform/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

namespace engine {

void FrameTimeHistogram::Add(float seconds) {
    const float ms = std::max(0.0f, seconds * 1000.0f);
    // Rounds up, so a bucket's number is its upper edge: 16.62 ms goes into bucket 167 and reads
    // back as 16.7 ms.
    const float bucket = std::ceil(ms / kBucketMs);
    counts[bucket >= static_cast<float>(kBuckets) ? kBuckets : static_cast<int>(bucket)] += 1;
    ++count;
    worst = std::max(worst, ms);
}

float FrameTimeHistogram::PercentileMs(double share) const {
    if (count == 0) {
        return 0.0f;
    }
    const auto wanted =
        static_cast<int64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(count)));
    int64_t seen = 0;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        seen += counts[bucket];
        // Asks for at least one frame, or a share of 0 would stop at an empty bucket.
        if (seen >= std::max<int64_t>(wanted, 1)) {
            // The edge may lie above the slowest frame.
            return std::min(static_cast<float>(bucket) * kBucketMs, worst);
        }
    }
    return worst;
}

std::string FrameTimeHistogram::Summary() const {
    return fmt::format("{} frames: median {:.1f} ms, 99th percentile {:.1f} ms, worst {:.1f} ms", count,
                       PercentileMs(0.5), PercentileMs(0.99), worst);
}

} // namespace engine
