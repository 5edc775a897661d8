/*
 * Moves one coin to its target by tween and settles the flight in Land(), the common end for an
 * arrival, a relaunch and an early landing. inFlight marks the time between the two calls.
 */
#include "game/ui/FlyingCoin.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.1f;

// The counter a coin lands in grows a little and comes back.
void Pulse(engine::Transform& counter) {
    // Coins can land in quick succession: the last pulse is cut and the scale reset, or
    // overlapping pulses would pull it different ways.
    engine::Tweens::Kill(&counter);
    counter.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(counter, kPulseScale, kPulseSeconds);
    engine::Tweens::Scale(counter, 1.0f, kPulseSeconds).SetDelay(kPulseSeconds);
}

} // namespace

void FlyingCoin::Fly(engine::Transform& to, float seconds, float delay, std::function<void()> onLand) {
    Land();
    target = &to;
    landing = std::move(onLand);
    inFlight = true;
    // A landing may have left a shrink running, and its end would hide the coin in mid-flight.
    engine::Tweens::Kill(&transform());
    ResetToOrigin();
    gameObject().SetActive(true);
    flight = engine::Tweens::Move(transform(), to.position(), seconds)
                 .SetDelay(delay)
                 .SetEase(engine::Ease::InOutCubic)
                 .OnComplete([this] { Land(); });
}

void FlyingCoin::Land() {
    if (!inFlight) {
        return;
    }
    inFlight = false;
    flight.Kill();
    if (target != nullptr && target->gameObject().activeInHierarchy()) {
        Pulse(*target);
    }
    // Taken out of the member and run last, so a callback that launches this coin again finds it
    // settled and does not lose its new landing.
    std::function<void()> paid = std::move(landing);
    landing = nullptr;
    if (gameObject().activeInHierarchy()) {
        engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds).OnComplete([this] {
            gameObject().SetActive(false);
            ResetToOrigin();
        });
    } else {
        ResetToOrigin();
    }
    if (paid) {
        paid();
    }
}

void FlyingCoin::ResetToOrigin() {
    // A null rect doubles as the sign that origin is not yet taken; Fly() gets here before its
    // first move.
    if (rect == nullptr) {
        // the place it was laid out at is where every flight starts
        rect = gameObject().GetComponent<engine::RectTransform>();
        origin = rect != nullptr ? rect->anchoredPosition() : glm::vec2(0.0f);
    }
    if (rect != nullptr) {
        rect->SetAnchoredPosition(origin);
    }
    transform().SetLocalScale(glm::vec3(kScale));
}
