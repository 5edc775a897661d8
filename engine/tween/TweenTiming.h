#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// What a tween does at the end of a loop: jump back to its start, or play the next loop backwards.
enum class LoopType { Restart, Yoyo };

// When a tween plays: a start delay, then `loops` loops of `duration` each. Every query is a pure
// function of the elapsed time, counted in seconds from the tween's creation, delay included.
struct TweenTiming {
    static constexpr int kEndless = -1;
    // Times this close to a loop's end count as having reached it, so float steps land on the end.
    static constexpr double kTolerance = 1e-5;

    float delay = 0.0f;    // seconds before the first loop
    float duration = 0.0f; // seconds per loop
    int loops = 1;         // loop count, or kEndless
    LoopType loopType = LoopType::Restart;

    // Where a tween stands at an elapsed time.
    struct Point {
        bool started = false;   // the delay is over
        bool finished = false;  // the last loop has ended
        int completedLoops = 0; // loops played to their end
        float progress = 0.0f;  // within the playing loop, 0 at the start value and 1 at the end value (a
                                // yoyo's backward loops run from 1 to 0); once finished, where the last ended
    };

    bool IsEndless() const { return loops == kEndless; }
    // Seconds from creation to the end of the last loop; infinite when endless.
    double Length() const;
    bool HasStarted(double elapsed) const { return elapsed + kTolerance >= delay; }
    inline Point At(double elapsed) const;
    int CompletedLoops(double elapsed) const { return At(elapsed).completedLoops; }
    bool IsFinished(double elapsed) const { return At(elapsed).finished; }
    float Progress(double elapsed) const { return At(elapsed).progress; }
};

// Inline: the manager asks this once per tween and frame.
TweenTiming::Point TweenTiming::At(double elapsed) const {
    Point point;
    if (!HasStarted(elapsed)) {
        return point;
    }
    point.started = true;
    // A tween without duration plays all its loops at once; an endless one counts as a single loop.
    const int finiteLoops = IsEndless() ? 1 : loops;
    const double perSecond = duration > 0.0f ? 1.0 / duration : 0.0; // loops per second
    const double position = (elapsed - delay) * perSecond;           // loops played, with the fraction
    const double loopsPlayed = duration > 0.0f ? std::floor(position + kTolerance * perSecond) : finiteLoops;
    const bool backwardAtEnd = loopType == LoopType::Yoyo && (finiteLoops - 1) % 2 == 1;
    if (duration <= 0.0f || (!IsEndless() && loopsPlayed >= loops)) {
        point.finished = true;
        point.completedLoops = finiteLoops;
        point.progress = backwardAtEnd ? 0.0f : 1.0f;
        return point;
    }
    const int loop =
        static_cast<int>(std::min(loopsPlayed, static_cast<double>(std::numeric_limits<int>::max())));
    const float fraction = static_cast<float>(std::clamp(position - loop, 0.0, 1.0));
    point.completedLoops = loop;
    point.progress = loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0f - fraction : fraction;
    return point;
}

} // namespace engine
