#pragma once

#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// A tween handle for a sequence: a timeline of tweens and callbacks that plays, loops and is killed as
// one. Build it in the frame it is made, before it starts, from tweens that have not started and whose
// options are set; a tween added to it plays only through it and stays active as long as the sequence.
// Backward (yoyo) loops run the timeline in reverse and call back the callbacks they pass; nested
// tweens call OnStart once, OnComplete each time a forward pass ends them.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // Adds the tween at the end of the timeline.
    SequenceHandle& Append(const TweenHandle& tween);
    // Adds the tween at the start of the tween or callback added last.
    SequenceHandle& Join(const TweenHandle& tween);
    // Adds the tween at a time, in seconds from the sequence's start.
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    // Extends the timeline by seconds of nothing.
    SequenceHandle& AppendInterval(float seconds);
    // Calls back at the end of the timeline as it is now.
    SequenceHandle& AppendCallback(TweenCallback callback);
    // Calls back at a time, in seconds from the sequence's start.
    SequenceHandle& InsertCallback(float atSeconds, TweenCallback callback);

    // Seconds of one loop of the timeline.
    float Duration() const;

private:
    friend class TweenManager;
    explicit SequenceHandle(const TweenHandle& handle) : TweenHandle(handle) {}
};

} // namespace engine
