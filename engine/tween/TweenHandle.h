#pragma once

#include "engine/async/Wait.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenTiming.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

class TweenManager;
struct TweenPlayback;
struct TweenRecord;

// Refers to a tween or a sequence without owning it. Safe to keep and use after the tween has ended,
// been killed or outlived its runtime: it then reports inactive and every call does nothing.
// The setters return the handle so that options chain; set them before the tween starts playing.
class TweenHandle {
public:
    TweenHandle() = default;

    // Neither finished nor killed.
    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Stops it where it is; with complete, first jumps to its end as Complete does. OnKill runs either way.
    void Kill(bool complete = false);
    // Jumps to the end of the last loop (an endless one ends with the loop under way), running the
    // callbacks it passes, then ends it.
    void Complete();
    void Pause();
    void Play();
    // co_await handle.WaitForCompletion() in a routine: resumes once the tween is no longer active.
    WaitAwaiter WaitForCompletion() const;

    // Tweens only: the curve from start to end value (kDefaultEase when not set).
    TweenHandle& SetEase(Ease ease);
    // Seconds before it starts; the start values are taken when the delay is over.
    TweenHandle& SetDelay(float seconds);
    // Loop count (TweenTiming::kEndless or any negative count for endless) and what happens between loops.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Tweens only: the end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Tweens only: starts from this value instead of the target's current one.
    TweenHandle& From(float value);
    TweenHandle& From(const glm::vec2& value);
    TweenHandle& From(const glm::vec3& value);
    TweenHandle& From(const glm::vec4& value);
    // Advances in real time, ignoring the time scale (inside a sequence, the sequence's setting counts).
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // What kill-by-target finds it by; tweens of a transform, image, group, material or rect have theirs.
    TweenHandle& SetTarget(const void* target);

    TweenHandle& OnStart(TweenCallback callback);
    TweenHandle& OnUpdate(TweenCallback callback);
    TweenHandle& OnStepComplete(TweenCallback callback);
    TweenHandle& OnComplete(TweenCallback callback);
    TweenHandle& OnKill(TweenCallback callback);
    // Path tweens only: called with the index of each waypoint as the mover reaches it.
    TweenHandle& OnWaypoint(InlineFunction<void(int)> callback);

    bool operator==(const TweenHandle& other) const = default;

protected:
    TweenManager* Manager() const;
    TweenPlayback* Playback() const;
    TweenRecord* Tween() const;

private:
    friend class TweenManager;
    TweenHandle(uint32_t managerId, uint32_t index, uint32_t generation, bool sequence)
        : managerId(managerId), index(index), generation(generation), sequence(sequence) {}

    uint32_t managerId = 0; // 0: refers to nothing
    uint32_t index = 0;
    uint32_t generation = 0;
    bool sequence = false;
};

} // namespace engine
