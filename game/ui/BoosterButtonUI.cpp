/*
 * Switches a booster button between its locked and unlocked looks as levels load. It starts locked
 * and listens for level loads until one reaches triggerLevel, then unsubscribes. On exactly that
 * level it also starts an endless pulse and a routine waiting for a tap, both of which
 * BoosterButtonClick ends.
 */
#include "game/ui/BoosterButtonUI.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/GameUI.h"

void BoosterButtonUI::Awake() {
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &BoosterButtonUI::OnLevelLoaded);
    subscribed = true;
    Lock();
}

void BoosterButtonUI::OnDestroy() {
    // Unlock may have unsubscribed already; the flag keeps the two from doing it twice.
    if (subscribed) {
        _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &BoosterButtonUI::OnLevelLoaded);
        subscribed = false;
    }
    _scaleTween.Kill();
}

void BoosterButtonUI::OnLevelLoaded(const GameEvents::OnLevelLoaded& loaded) {
    // Loaded levels count from 0 and triggerLevel from 1: with a trigger of 5, index 3 stays
    // locked, index 4 unlocks with the pulse, and index 7 unlocks quietly.
    const int number = loaded.level + 1;
    if (number < triggerLevel) {
        Lock();
        return;
    }
    Unlock();
    if (number == triggerLevel) {
        ScaleAnimation();
        if (GameUI* hud = GameUI::Instance()) {
            hud->ShowNotification(unlockNotification, true);
        }
    }
}

void BoosterButtonUI::Unlock() {
    unlocked = true;
    // Without a valid sprite the background keeps its present one.
    if (buttonBg != nullptr && buttonSprite.valid()) {
        buttonBg->sprite = buttonSprite;
    }
    for (engine::GameObject* object : lockedObjects) {
        object->SetActive(false);
    }
    for (engine::GameObject* object : unlockedObjects) {
        object->SetActive(true);
    }
    // unlocked for good: the later loads no longer concern it
    if (subscribed) {
        _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &BoosterButtonUI::OnLevelLoaded);
        subscribed = false;
    }
}

void BoosterButtonUI::Lock() {
    unlocked = false;
    if (unlockLevelText != nullptr) {
        unlockLevelText->SetText("Level " + std::to_string(triggerLevel));
    }
    if (buttonBg != nullptr && lockedSprite.valid()) {
        buttonBg->sprite = lockedSprite;
    }
    for (engine::GameObject* object : lockedObjects) {
        object->SetActive(true);
    }
    for (engine::GameObject* object : unlockedObjects) {
        object->SetActive(false);
    }
}

engine::Transform& BoosterButtonUI::Pulsed() {
    return rectTransform != nullptr ? rectTransform->transform() : transform();
}

void BoosterButtonUI::ScaleAnimation() {
    // Ends an earlier pulse first, so that two tweens never scale the same object.
    _scaleTween.Kill();
    // Loops without end between the starting scale and 1.1, a full cycle taking one second; only a
    // Kill stops it.
    _scaleTween =
        engine::Tweens::Scale(Pulsed(), kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    if (watcher.IsRunning()) {
        StopRoutine(watcher);
    }
    watcher = StartRoutine(WatchForTap());
}

engine::Routine BoosterButtonUI::WatchForTap() {
    while (true) {
        // Waiting comes before the check, so a press in the frame that started the routine does
        // not dismiss the notification.
        co_await engine::NextFrame();
        if (engine::Runtime::Current().input().PointerDown()) {
            BoosterButtonClick();
            co_return;
        }
    }
}

void BoosterButtonUI::BoosterButtonClick() {
    if (!unlocked) {
        return;
    }
    if (GameUI* hud = GameUI::Instance()) {
        hud->HideNotificationPopUp();
    }
    // A killed tween leaves the scale wherever it was, for example at 1.06, so it is set back to
    // 1.
    if (_scaleTween.IsActive()) {
        _scaleTween.Kill();
        Pulsed().SetLocalScale(glm::vec3(1.0f));
    }
    // A call from outside the routine must end the wait too, or the next tap would run this method
    // again.
    if (watcher.IsRunning()) {
        StopRoutine(watcher);
    }
    engine::Log::Info("BoosterButtonClick");
}
