/*
 * Plays a looping twinkle while the component is enabled. Enabling hides the stars and starts one
 * routine, which places a star, shows it, hands it to Play and waits before turning to the other;
 * the index i carries the turn from one pass to the next.
 */
#include "game/ui/StarAnim.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BetterWaitForSeconds.h"

namespace {

constexpr float kTurnDegrees = 90.0f;

} // namespace

void StarAnim::OnEnable() {
    for (engine::RectTransform* star : rectTransforms) {
        star->gameObject().SetActive(false);
    }
    // Loop divides by the list's size and reads the target area, so it must not start without
    // both.
    if (!rectTransforms.empty() && targetTransform != nullptr) {
        StartRoutine(Loop());
    }
}

void StarAnim::OnDisable() {
    for (engine::RectTransform* star : rectTransforms) {
        engine::Tweens::Kill(&star->transform());
    }
}

engine::Routine StarAnim::Loop() {
    co_await BetterWaitForSeconds::Wait(engine::Random::Global().Range(0.0f, 1.0f));
    while (true) {
        // i alternates between 0 and 1; the remainder keeps a single star valid, as 1 % 1 is 0.
        engine::RectTransform& star = *rectTransforms[static_cast<size_t>(i) % rectTransforms.size()];
        const glm::vec2 half = targetTransform->sizeDelta * 0.5f;
        star.SetAnchoredPosition({engine::Random::Global().Range(-half.x, half.x),
                                  engine::Random::Global().Range(-half.y, half.y)});
        star.gameObject().SetActive(true);
        Play(star);
        i = (i + 1) % 2;
        co_await BetterWaitForSeconds::Wait(kInterval);
    }
}

// The star grows from nothing while turning a quarter, then shrinks back.
void StarAnim::Play(engine::RectTransform& star) {
    engine::Transform& t = star.transform();
    engine::Tweens::Kill(&t);
    t.SetLocalScale(glm::vec3(0.0f));
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    engine::SequenceHandle twinkle = engine::Tweens::Sequence();
    twinkle.Append(engine::Tweens::Scale(t, 1.0f, kTwinkleSeconds * 0.5f).SetEase(engine::Ease::OutBack));
    // The turn lasts the full second, so it continues through the shrinking that starts at 0.5 s.
    twinkle.Join(engine::Tweens::LocalRotate(t, {0.0f, 0.0f, kTurnDegrees}, kTwinkleSeconds));
    twinkle.Insert(kTwinkleSeconds * 0.5f, engine::Tweens::Scale(t, 0.0f, kTwinkleSeconds * 0.5f));
}
