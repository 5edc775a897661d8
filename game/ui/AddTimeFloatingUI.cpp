/*
 * Flies a pooled label to its target and reports its seconds once. The stored callback doubles as
 * the in-flight mark: Show sets it, and Land or OnDisable clears it.
 */
#include "game/ui/AddTimeFloatingUI.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelPool.h"

#include <string>

void AddTimeFloatingUI::Show(int seconds, const engine::RectTransform& target,
                             std::function<void(int)> landed) {
    shownSeconds = seconds;
    onLanded = std::move(landed);
    if (secondsText != nullptr) {
        secondsText->SetText("+" + std::to_string(seconds) + " sec.");
    }
    if (canvasGroup != nullptr) {
        // Land leaves a reused label transparent, so it is made visible again.
        canvasGroup->SetAlpha(1.0f);
    }
    flight = engine::Tweens::Jump(transform(), target.transform().position(), kJumpPower, 1, kFlightSeconds)
                 .SetDelay(kDelay)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this] { Land(); });
}

void AddTimeFloatingUI::Land() {
    // A second landing finds no callback and adds nothing.
    if (!onLanded) {
        return;
    }
    flight.Kill();
    if (canvasGroup != nullptr) {
        canvasGroup->SetAlpha(0.0f);
    }
    // Cleared before the call, so InFlight is already false inside the callback and a nested Land
    // returns at once.
    std::function<void(int)> landed = std::move(onLanded);
    onLanded = nullptr;
    landed(shownSeconds);
    LevelPool::Despawn(gameObject());
}

void AddTimeFloatingUI::OnDisable() {
    // returned to the pool in flight: whoever sent it has added its seconds already or lets them go
    flight.Kill();
    onLanded = nullptr;
}
