/*
 * Holds the pressed state of a button, raises its events and decides whether it accepts presses;
 * EventSystem drives Press and Release.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    // Starts at the button's own object, so a group beside it counts too; disabled groups are
    // passed over.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
            group && group->enabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Button::Press() {
    pressed = true;
    onPress.Invoke();
}

void Button::Release(bool clicked) {
    // Cleared before the listeners run, so isPressed() is already false inside onRelease and
    // onClick.
    pressed = false;
    onRelease.Invoke();
    if (clicked) {
        onClick.Invoke();
    }
}

void Button::OnDisable() {
    if (pressed) {
        pressed = false; // a press cut short by hiding the button ends without release or click
        if (EventSystem* events = EventSystem::current()) {
            events->Forget(*this);
        }
    }
}

} // namespace engine
