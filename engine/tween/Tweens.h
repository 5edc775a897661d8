#pragma once

#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenTarget.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

namespace engine {

class CanvasGroup;
class Image;
class Material;
class RectTransform;
class Transform;
class TweenManager;

// Where game code starts tweens: Tweens::Move(transform, target, 0.5f).SetEase(Ease::OutBack)...
// Every tween starts from the target's value when its delay is over and plays in the running runtime's
// frame loop (game time unless set to ignore the time scale). Durations are seconds; angles are degrees.
// A tween whose scene object is destroyed ends quietly, without callbacks; one of a material or of a
// getter and setter must be killed by its owner before what it writes to goes.
class Tweens {
public:
    // The tween manager of the running runtime, made and added to its frame loop on first use; it
    // goes, with every tween in it and without callbacks, when the runtime ends.
    static TweenManager& Manager();
    // Room for this many tweens and sequences at once before the pools grow (with a warning).
    static void SetCapacity(int tweens, int sequences);

    // A float read and written through a getter and setter.
    static TweenHandle To(InlineFunction<float()> getter, InlineFunction<void(float)> setter, float end,
                          float duration);
    // A colour (RGBA) read and written through a getter and setter.
    static TweenHandle ToColor(InlineFunction<glm::vec4()> getter,
                               InlineFunction<void(const glm::vec4&)> setter, const glm::vec4& end,
                               float duration);
    // Only the alpha of a colour read and written through a getter and setter.
    static TweenHandle ToAlpha(InlineFunction<glm::vec4()> getter,
                               InlineFunction<void(const glm::vec4&)> setter, float end, float duration);

    // World position.
    static TweenHandle Move(Transform& transform, const glm::vec3& end, float duration);
    static TweenHandle LocalMove(Transform& transform, const glm::vec3& end, float duration);
    // One axis of the local position (Axis::Y is the local height).
    static TweenHandle LocalMoveAxis(Transform& transform, Axis axis, float end, float duration);
    // World rotation to Euler angles.
    static TweenHandle Rotate(Transform& transform, const glm::vec3& degrees, float duration,
                              RotateMode mode = RotateMode::Shortest);
    static TweenHandle LocalRotate(Transform& transform, const glm::vec3& degrees, float duration,
                                   RotateMode mode = RotateMode::Shortest);
    // Local scale.
    static TweenHandle Scale(Transform& transform, const glm::vec3& end, float duration);
    static TweenHandle Scale(Transform& transform, float uniformEnd, float duration);
    // World position in `jumps` hops of `power` world units high each, landing on the end position.
    static TweenHandle Jump(Transform& transform, const glm::vec3& end, float power, int jumps,
                            float duration);
    // World position along a Catmull-Rom curve from where the transform is through the points, in 3D,
    // at constant speed. OnWaypoint reports each point reached by its index in `points`. The points are
    // copied into the tween's own buffers, so a caller may keep and refill its list.
    static TweenHandle Path(Transform& transform, const std::vector<glm::vec3>& points, float duration,
                            const PathOptions& options = {});

    static TweenHandle Color(Image& image, const glm::vec4& end, float duration);
    // The image's alpha.
    static TweenHandle Fade(Image& image, float end, float duration);
    static TweenHandle Fill(Image& image, float end, float duration);
    // The group's alpha.
    static TweenHandle Fade(CanvasGroup& group, float end, float duration);
    // A named float property of a material, such as "_dissolvestrenght".
    static TweenHandle Float(Material& material, std::string_view property, float end, float duration);
    // A named colour property of a material, such as "_BaseColor".
    static TweenHandle Color(Material& material, std::string_view property, const glm::vec4& end,
                             float duration);
    // UI pixels.
    static TweenHandle AnchorMove(RectTransform& rect, const glm::vec2& end, float duration);
    // One axis of the anchored position (Axis::X or Axis::Y).
    static TweenHandle AnchorMoveAxis(RectTransform& rect, Axis axis, float end, float duration);

    // An empty sequence to build with Append, Join, Insert and the rest.
    static SequenceHandle Sequence();
    // Calls back once after seconds of game time (or real time), in the frame the time is reached; never
    // at once, even for no delay. The handle kills it like any tween.
    static TweenHandle DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale = false);

    // Kills (or completes) every tween and sequence with this target, also inside sequences; returns
    // how many went. Tweens of a transform have the transform as target, of an image the image, ...
    static int Kill(const void* target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const void* target);
};

} // namespace engine
