#pragma once

#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenPlayback.h"

#include <cstdint>
#include <vector>

namespace engine {

// One slot on a sequence's timeline: a nested tween or a callback.
struct SequenceEntry {
    double at = 0.0;         // seconds from the sequence's start (after its delay)
    uint32_t tween = 0;      // slot of the nested tween, when there is no callback
    uint32_t generation = 0; // generation of that slot when it was added
    TweenCallback callback;  // set for a callback entry
};

// A timeline of tweens and callbacks played as one; its timing's duration is one loop of the timeline.
struct SequenceRecord {
    TweenPlayback playback;
    std::vector<SequenceEntry> entries; // by start time, then in the order they were added
    double length = 0.0;                // seconds of one loop (the timing's duration, unrounded)
    double lastStart = 0.0;             // where the last tween or callback went; Join uses it

    // Back to an unused slot; keeps the slot's place, its generation and the entry buffer.
    void Clear() {
        const uint32_t index = playback.index;
        const uint32_t generation = playback.generation;
        playback = TweenPlayback{};
        playback.index = index;
        playback.generation = generation;
        entries.clear();
        length = 0.0;
        lastStart = 0.0;
    }
};

} // namespace engine
