/*
 * Shows a short text and hides it on a tap or after a wait. The autoHide handle tracks the one
 * pending wait, which Show and Hide both cancel before they change anything else on screen.
 */
#include "game/ui/NotificationPopUp.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BetterWaitForSeconds.h"

void NotificationPopUp::Awake() {
    if (button != nullptr) {
        clickListener = button->onClick.AddListener([this] { OnClick(); });
    }
}

void NotificationPopUp::OnDestroy() {
    if (button != nullptr) {
        button->onClick.RemoveListener(clickListener);
    }
}

engine::GameObject& NotificationPopUp::Shown() const {
    return popup != nullptr ? *popup : gameObject();
}

bool NotificationPopUp::IsShown() const {
    return Shown().activeSelf();
}

void NotificationPopUp::Show(const std::string& text, bool isPersistent) {
    if (notificationText != nullptr) {
        notificationText->SetText(text);
    }
    // A wait left from an earlier text would cut this one short: shown at 0 s and again at 2 s, it
    // would vanish at 3 s instead of 5 s.
    if (autoHide.IsRunning()) {
        StopRoutine(autoHide);
    }
    Shown().SetActive(true);
    if (!isPersistent) {
        autoHide = StartRoutine(AutoHide());
    }
}

void NotificationPopUp::Hide() {
    if (autoHide.IsRunning()) {
        StopRoutine(autoHide);
    }
    Shown().SetActive(false);
}

engine::Routine NotificationPopUp::AutoHide() {
    co_await BetterWaitForSeconds::Wait(kAutoHideSeconds);
    // Hide is not used here, as it would try to stop the very routine that is running.
    Shown().SetActive(false);
}
