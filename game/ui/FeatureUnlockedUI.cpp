/*
 * Queues unlocked features as events announce them and presents them in a popup after the next
 * level load. OnFeatureUnlocked() fills pending, OnLevelLoaded() starts the delayed Show(), and
 * Close() drops the front entry and goes straight on to the next until the queue is empty. The
 * feature on show stays at the front of pending until it is closed. canClick is saved once as the
 * popup opens and restored after the last feature.
 */
#include "game/ui/FeatureUnlockedUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buses/InputManager.h"
#include "game/core/BetterWaitForSeconds.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"

#include <algorithm>
#include <cctype>

void FeatureUnlockedUI::Awake() {
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    eventBus->Subscribe<GameEvents::OnFeatureUnlocked>(this, &FeatureUnlockedUI::OnFeatureUnlocked);
    // for good, taking the payload: a handler that leaves while a level load is announced would make the
    // announcement pass over the next handler without a payload (a tunnel's first bus)
    eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &FeatureUnlockedUI::OnLevelLoaded);
}

// The close button is a scene setting, set after the popup is created.
void FeatureUnlockedUI::Start() {
    SetVisible(false);
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { Close(); });
    }
}

void FeatureUnlockedUI::OnDestroy() {
    eventBus->Unsubscribe<GameEvents::OnFeatureUnlocked>(this, &FeatureUnlockedUI::OnFeatureUnlocked);
    eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &FeatureUnlockedUI::OnLevelLoaded);
}

void FeatureUnlockedUI::OnFeatureUnlocked(const GameEvents::OnFeatureUnlocked& unlocked) {
    if (unlocked.Feature == nullptr || unlocked.Feature->empty() || !unlocked.Feature->FeatureIcon.valid()) {
        engine::Log::Warning("Feature \"{}\" has no icon; it is not presented",
                             unlocked.Feature != nullptr ? unlocked.Feature->FeatureName : "");
        return;
    }
    // Stored as a copy, since the event only lends a pointer and the feature waits for a level
    // load.
    pending.push_back(*unlocked.Feature);
    waitingForLoad = true;
}

// The next level has been built: the features unlocked before it are presented on it.
void FeatureUnlockedUI::OnLevelLoaded(const GameEvents::OnLevelLoaded&) {
    if (!waitingForLoad) {
        return;
    }
    waitingForLoad = false;
    // With the popup open no routine is needed: Close() will reach the new entries in the same
    // queue.
    if (!open && !pending.empty()) {
        StartRoutine(Show());
    }
}

engine::Routine FeatureUnlockedUI::Show() {
    co_await BetterWaitForSeconds::Wait(kShowDelay);
    // Tested again after the wait, during which another Show() may have opened the popup.
    if (!open && !pending.empty()) {
        // Saved here and not in Present(), which also runs from Close() for the next feature: by
        // then canClick is already false, and saving that would leave input blocked at the end.
        inputBefore = inputManager == nullptr || inputManager->canClick;
        Present(pending.front());
    }
}

void FeatureUnlockedUI::Present(const FeatureData& feature) {
    open = true;
    if (inputManager != nullptr) {
        inputManager->canClick = false;
    }
    SetVisible(true);
    if (featureIcon != nullptr) {
        featureIcon->sprite = feature.FeatureIcon;
    }
    if (featureName != nullptr) {
        std::string upper = feature.FeatureName;
        // std::toupper is undefined for negative char values, hence the unsigned char; the
        // conversion goes byte by byte.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        featureName->SetText(upper);
    }
    if (featureDescription != nullptr) {
        featureDescription->SetText(feature.FeatureDescription);
    }
    if (canvasGroup != nullptr) {
        // A fade-out left from the last Close() would pull the alpha back down.
        engine::Tweens::Kill(canvasGroup);
        engine::Tweens::Fade(*canvasGroup, 1.0f, kFadeSeconds).OnComplete([this] {
            if (featureIcon != nullptr) {
                pulse = engine::Tweens::Scale(featureIcon->transform(), kPulseScale, 1.0f)
                            .SetLoops(-1, engine::LoopType::Yoyo);
            }
        });
    }
}

void FeatureUnlockedUI::Close() {
    if (!open) {
        return;
    }
    // Present() sets it again if another feature follows.
    open = false;
    pending.pop_front();
    pulse.Kill();
    if (featureIcon != nullptr) {
        featureIcon->transform().SetLocalScale(glm::vec3(1.0f));
    }
    if (!pending.empty()) {
        Present(pending.front()); // the next feature of the same level, input still held
        return;
    }
    if (inputManager != nullptr) {
        inputManager->canClick = inputBefore;
    }
    if (canvasGroup != nullptr) {
        // Switched off before the fade, so the vanishing popup takes no more presses while it can
        // still be seen.
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
        engine::Tweens::Kill(canvasGroup);
        engine::Tweens::Fade(*canvasGroup, 0.0f, kFadeSeconds);
    }
}

void FeatureUnlockedUI::SetVisible(bool visible) {
    if (canvasGroup == nullptr) {
        return;
    }
    canvasGroup->interactable = visible;
    canvasGroup->blocksRaycasts = visible;
    if (!visible) {
        // Hiding is immediate, while showing leaves the alpha to the fade in Present().
        canvasGroup->SetAlpha(0.0f);
    }
}
