/*
 * Builds a sequence's timeline by passing each call on to the manager that the handle belongs to,
 * along with the spot where the entry goes. The manager finds the record, checks that it may still
 * change and stores the entry. Without a live manager the calls do nothing and still chain.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (TweenManager* manager = Manager()) {
        manager->InsertTween(*this, TweenManager::Spot::End, 0.0, tween);
    }
    return *this;
}

// After appending A (1 s) and B (2 s), a joined tween starts at 1 s, together with B.
SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (TweenManager* manager = Manager()) {
        manager->InsertTween(*this, TweenManager::Spot::LastStart, 0.0, tween);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    if (TweenManager* manager = Manager()) {
        manager->InsertTween(*this, TweenManager::Spot::At, atSeconds, tween);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (TweenManager* manager = Manager()) {
        manager->AppendInterval(*this, seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(TweenCallback callback) {
    if (TweenManager* manager = Manager()) {
        manager->InsertCallback(*this, TweenManager::Spot::End, 0.0, std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, TweenCallback callback) {
    if (TweenManager* manager = Manager()) {
        manager->InsertCallback(*this, TweenManager::Spot::At, atSeconds, std::move(callback));
    }
    return *this;
}

// Leaves out the sequence's delay and its loop count; 0 once the sequence is no longer active.
float SequenceHandle::Duration() const {
    const TweenPlayback* playback = Playback();
    return playback ? playback->timing.duration : 0.0f;
}

} // namespace engine
