/*
 * Resolves a handle afresh on each call: the manager by its id, then the record by slot and
 * generation. A handle whose tween has ended gets null there, so the call falls through without
 * effect. Options common to tweens and sequences are written through Playback, those that only a
 * tween has through Tween. Ending goes through the manager, because it runs callbacks and releases
 * slots.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager* TweenHandle::Manager() const {
    return TweenManager::WithId(managerId);
}

TweenPlayback* TweenHandle::Playback() const {
    TweenManager* manager = Manager();
    return manager ? manager->Find(*this) : nullptr;
}

// Null for a sequence as well, so tween-only options leave sequences untouched.
TweenRecord* TweenHandle::Tween() const {
    TweenManager* manager = Manager();
    return manager ? manager->FindTween(*this) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Playback() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenPlayback* playback = Playback();
    return playback && !playback->paused;
}

void TweenHandle::Kill(bool complete) {
    if (TweenManager* manager = Manager()) {
        manager->Kill(*this, complete);
    }
}

void TweenHandle::Complete() {
    Kill(true);
}

// Animate passes over a paused tween, so its elapsed time stands still and Play resumes from
// there.
void TweenHandle::Pause() {
    if (TweenPlayback* playback = Playback()) {
        playback->paused = true;
    }
}

void TweenHandle::Play() {
    if (TweenPlayback* playback = Playback()) {
        playback->paused = false;
    }
}

// The condition holds its own copy of the handle, so the wait does not depend on this object
// living on. A paused tween keeps it waiting.
WaitAwaiter TweenHandle::WaitForCompletion() const {
    return WaitUntil([handle = *this] { return !handle.IsActive(); });
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* tween = Tween()) {
        tween->ease = ease;
    }
    return *this;
}

// The comparison also turns NaN into no delay.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenPlayback* playback = Playback()) {
        playback->timing.delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

// A count of -3 becomes endless, 0 becomes 1, and 4 stays 4.
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenPlayback* playback = Playback()) {
        playback->timing.loops = count < 0 ? TweenTiming::kEndless : count == 0 ? 1 : count;
        playback->timing.loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenRecord* tween = Tween()) {
        tween->relative = relative;
    }
    return *this;
}

// Narrower values fill the leading components and leave the rest at zero.
TweenHandle& TweenHandle::From(float value) {
    return From(glm::vec4(value, 0.0f, 0.0f, 0.0f));
}

TweenHandle& TweenHandle::From(const glm::vec2& value) {
    return From(glm::vec4(value, 0.0f, 0.0f));
}

TweenHandle& TweenHandle::From(const glm::vec3& value) {
    return From(glm::vec4(value, 0.0f));
}

// The flag tells a start value of zero from none given.
TweenHandle& TweenHandle::From(const glm::vec4& value) {
    if (TweenRecord* tween = Tween()) {
        tween->from = value;
        tween->hasFrom = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (TweenPlayback* playback = Playback()) {
        playback->ignoreTimeScale = ignore;
    }
    return *this;
}

// Replaces the identity that StartTween took from the tween's own target. The manager only
// compares this pointer.
TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (TweenPlayback* playback = Playback()) {
        playback->target = target;
    }
    return *this;
}

// One callback of each kind is kept; setting another replaces it.
TweenHandle& TweenHandle::OnStart(TweenCallback callback) {
    if (TweenPlayback* playback = Playback()) {
        playback->onStart = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(TweenCallback callback) {
    if (TweenPlayback* playback = Playback()) {
        playback->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(TweenCallback callback) {
    if (TweenPlayback* playback = Playback()) {
        playback->onStepComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
    if (TweenPlayback* playback = Playback()) {
        playback->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnKill(TweenCallback callback) {
    if (TweenPlayback* playback = Playback()) {
        playback->onKill = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnWaypoint(InlineFunction<void(int)> callback) {
    if (TweenRecord* tween = Tween()) {
        tween->onWaypoint = std::move(callback);
    }
    return *this;
}

} // namespace engine
