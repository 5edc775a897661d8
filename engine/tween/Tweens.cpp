/*
 * Creates, kills and queries tweens through one TweenManager, which lives until the runtime it was
 * made in shuts down. The tween calls wrap an object or its accessors in a TweenTarget, pack the
 * end value into a vec4 in the layout that target uses, and pass both to StartTween. Jumps, paths
 * and rotations then look up the new record by its handle and write their extra settings, which
 * have to be there before Begin resolves the motion. Starting something or setting the capacity
 * makes the manager if there is none, while killing and querying do not.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

#include <cassert>
#include <memory>

namespace engine {

namespace {

// Empty until the first Manager() call, and again after the runtime's shutdown.
std::unique_ptr<TweenManager> instance;

// Null when no manager has been made in this runtime: killing needs none.
TweenManager* Existing() {
    return instance.get();
}

TweenHandle StartMotion(TweenTarget target, const glm::vec4& end, float duration,
                        TweenRecord::Motion motion) {
    TweenManager& manager = Tweens::Manager();
    const TweenHandle handle = manager.StartTween(std::move(target), end, duration);
    // The result is used without a null check, relying on the handle that StartTween returned just
    // above to name a live record.
    manager.FindTween(handle)->motion = motion;
    return handle;
}

// World and local rotation differ only in their target, so both come through here. The mode goes
// into the record afterwards, since StartTween has no parameter for it.
TweenHandle StartRotation(TweenTarget target, const glm::vec3& degrees, float duration, RotateMode mode) {
    const TweenHandle handle =
        Tweens::Manager().StartTween(std::move(target), glm::vec4(degrees, 0.0f), duration);
    Tweens::Manager().FindTween(handle)->rotateMode = mode;
    return handle;
}

} // namespace

// A current runtime is needed only when the manager has to be made; later calls return the same
// one.
TweenManager& Tweens::Manager() {
    if (!instance) {
        assert(Runtime::HasCurrent() && "tweens play in a runtime's frame loop");
        Runtime& runtime = Runtime::Current();
        instance = std::make_unique<TweenManager>(runtime.time());
        runtime.AddSystem(*instance);
        // Emptying instance at shutdown lets the next runtime's first call build a new manager on
        // that runtime's time, instead of finding one tied to the old runtime.
        runtime.AtShutdown([] { instance.reset(); });
    }
    return *instance;
}

void Tweens::SetCapacity(int tweens, int sequences) {
    // This makes the manager if needed, so the capacity can be set before the first tween, but not
    // before there is a runtime.
    Manager().SetCapacity(tweens, sequences);
}

TweenHandle Tweens::To(InlineFunction<float()> getter, InlineFunction<void(float)> setter, float end,
                       float duration) {
    return Manager().StartTween(TweenTarget::Float(std::move(getter), std::move(setter)),
                                glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

TweenHandle Tweens::ToColor(InlineFunction<glm::vec4()> getter, InlineFunction<void(const glm::vec4&)> setter,
                            const glm::vec4& end, float duration) {
    return Manager().StartTween(TweenTarget::Color(std::move(getter), std::move(setter)), end, duration);
}

TweenHandle Tweens::ToAlpha(InlineFunction<glm::vec4()> getter, InlineFunction<void(const glm::vec4&)> setter,
                            float end, float duration) {
    // The alpha is passed in x although a colour keeps it in w; the ColorAlpha target moves it
    // across on each write.
    return Manager().StartTween(TweenTarget::ColorAlpha(std::move(getter), std::move(setter)),
                                glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

TweenHandle Tweens::Move(Transform& transform, const glm::vec3& end, float duration) {
    return Manager().StartTween(TweenTarget::Position(transform), glm::vec4(end, 0.0f), duration);
}

TweenHandle Tweens::LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    return Manager().StartTween(TweenTarget::LocalPosition(transform), glm::vec4(end, 0.0f), duration);
}

TweenHandle Tweens::LocalMoveAxis(Transform& transform, Axis axis, float end, float duration) {
    // The end sits in x whichever axis is chosen, and the target puts it in the right component:
    // with Axis::Y and an end of 3, (1, 0, 2) finishes at (1, 3, 2) if nothing else moves it.
    return Manager().StartTween(TweenTarget::LocalAxis(transform, axis), glm::vec4(end, 0.0f, 0.0f, 0.0f),
                                duration);
}

TweenHandle Tweens::Rotate(Transform& transform, const glm::vec3& degrees, float duration, RotateMode mode) {
    return StartRotation(TweenTarget::Rotation(transform), degrees, duration, mode);
}

TweenHandle Tweens::LocalRotate(Transform& transform, const glm::vec3& degrees, float duration,
                                RotateMode mode) {
    return StartRotation(TweenTarget::LocalRotation(transform), degrees, duration, mode);
}

TweenHandle Tweens::Scale(Transform& transform, const glm::vec3& end, float duration) {
    return Manager().StartTween(TweenTarget::LocalScale(transform), glm::vec4(end, 0.0f), duration);
}

TweenHandle Tweens::Scale(Transform& transform, float uniformEnd, float duration) {
    // Passing a vec3 selects the other overload, so this does not call itself; 2 becomes (2, 2,
    // 2).
    return Scale(transform, glm::vec3(uniformEnd), duration);
}

TweenHandle Tweens::Jump(Transform& transform, const glm::vec3& end, float power, int jumps, float duration) {
    const TweenHandle handle = StartMotion(TweenTarget::Position(transform), glm::vec4(end, 0.0f), duration,
                                           TweenRecord::Motion::Jump);
    // StartMotion hands back only the handle, so the record is looked up again for the jump
    // settings.
    TweenRecord* tween = Manager().FindTween(handle);
    tween->jumpPower = power;
    tween->jumpCount = jumps;
    return handle;
}

TweenHandle Tweens::Path(Transform& transform, const std::vector<glm::vec3>& points, float duration,
                         const PathOptions& options) {
    const TweenHandle handle =
        StartMotion(TweenTarget::Position(transform), glm::vec4(0.0f), duration, TweenRecord::Motion::Path);
    TweenRecord* tween = Manager().FindTween(handle);
    // This comes before the points are filled in, because GivePathBuffers expects the record's own
    // buffers to be empty when it moves others in.
    Manager().PreparePath(*tween);
    // With enough capacity already there, reserve does nothing and assign copies into the existing
    // memory. A list longer than the reserve still works, but makes the vector grow.
    tween->pathPoints.reserve(CatmullRomPath::kReservedPoints);
    tween->pathPoints.assign(points.begin(), points.end());
    tween->pathOptions = options;
    return handle;
}

TweenHandle Tweens::Color(Image& image, const glm::vec4& end, float duration) {
    return Manager().StartTween(TweenTarget::ImageColor(image), end, duration);
}

TweenHandle Tweens::Fade(Image& image, float end, float duration) {
    return Manager().StartTween(TweenTarget::ImageAlpha(image), glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

TweenHandle Tweens::Fill(Image& image, float end, float duration) {
    return Manager().StartTween(TweenTarget::ImageFill(image), glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

TweenHandle Tweens::Fade(CanvasGroup& group, float end, float duration) {
    return Manager().StartTween(TweenTarget::CanvasGroupAlpha(group), glm::vec4(end, 0.0f, 0.0f, 0.0f),
                                duration);
}

TweenHandle Tweens::Float(Material& material, std::string_view property, float end, float duration) {
    // The name needs to last only for this call, because the target keeps an interned view of it.
    return Manager().StartTween(TweenTarget::MaterialFloat(material, property),
                                glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

TweenHandle Tweens::Color(Material& material, std::string_view property, const glm::vec4& end,
                          float duration) {
    return Manager().StartTween(TweenTarget::MaterialColor(material, property), end, duration);
}

TweenHandle Tweens::AnchorMove(RectTransform& rect, const glm::vec2& end, float duration) {
    return Manager().StartTween(TweenTarget::AnchoredPosition(rect), glm::vec4(end, 0.0f, 0.0f), duration);
}

TweenHandle Tweens::AnchorMoveAxis(RectTransform& rect, Axis axis, float end, float duration) {
    // Axis::Z drives Y here, as the target limits the axis to the two an anchored position has.
    return Manager().StartTween(TweenTarget::AnchoredAxis(rect, axis), glm::vec4(end, 0.0f, 0.0f, 0.0f),
                                duration);
}

SequenceHandle Tweens::Sequence() {
    return Manager().StartSequence();
}

TweenHandle Tweens::DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale) {
    // A tween without property or duration is finished as soon as its delay is over. With a delay
    // of 1.5, TweenTiming::At reports it unstarted at 1.4 and finished with one completed loop at
    // 1.5, which is when OnComplete is due.
    TweenHandle handle = Manager().StartTween(TweenTarget{}, glm::vec4(0.0f), 0.0f);
    handle.SetDelay(seconds).SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(callback));
    return handle;
}

int Tweens::Kill(const void* target, bool complete) {
    // Going through Existing lets cleanup code kill by target before any tween was started or
    // after the runtime has ended, without making a manager; the count is then 0.
    TweenManager* manager = Existing();
    return manager ? manager->Kill(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
    if (TweenManager* manager = Existing()) {
        manager->KillAll(complete);
    }
}

bool Tweens::IsTweening(const void* target) {
    TweenManager* manager = Existing();
    // No manager means no tweens, so the answer is false without making one.
    return manager && manager->IsTweening(target);
}

} // namespace engine
