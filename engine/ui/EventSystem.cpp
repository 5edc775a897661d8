/*
 * Turns pointer input into button presses and clicks. Update ray casts on pointer down, remembers
 * the one button pressed, and on pointer up releases it, as a click if the pointer is over it
 * again.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <utility>

namespace engine {

void EventSystem::OnEnable() {
    if (!active) {
        active = this;
    }
}

void EventSystem::OnDisable() {
    if (pressed) {
        // Clears the flag directly, so neither onRelease nor onClick is raised.
        std::exchange(pressed, nullptr)->pressed = false;
    }
    if (active == this) {
        active = nullptr;
    }
}

void EventSystem::Forget(Button& button) {
    if (pressed == &button) {
        pressed = nullptr;
    }
}

bool EventSystem::IsPointerOverUi() const {
    Runtime& runtime = Runtime::Current();
    // In the frame of a press the recorded answer is used, since a listener may already have
    // hidden what was hit.
    if (runtime.input().PointerDown() && pressFrame == runtime.time().frameCount()) {
        return pressOnUi;
    }
    return !UiRaycaster::Raycast(runtime.input().PointerPosition()).empty();
}

Button* EventSystem::ButtonUnder(glm::vec2 screenPoint) {
    UiRaycaster::Raycast(screenPoint, hits);
    if (hits.empty()) {
        return nullptr;
    }
    // The top-most element takes the pointer; the button is the nearest one on it or above it.
    for (const Transform* t = &hits.front().gameObject->transform(); t; t = t->parent()) {
        if (Button* button = t->gameObject().GetComponent<Button>(); button && button->isActiveAndEnabled()) {
            return button;
        }
        // Tested after the button, so one on the canvas's own object still counts, but none beyond
        // it.
        if (t->gameObject().GetComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

void EventSystem::Update() {
    Runtime& runtime = Runtime::Current();
    const Input& input = runtime.input();
    if (input.PointerDown()) {
        Button* target = ButtonUnder(input.PointerPosition());
        pressFrame = runtime.time().frameCount();
        // Reads the hits that ButtonUnder has just filled, so it must follow that call.
        pressOnUi = !hits.empty();
        if (target && target->IsInteractable() && !pressed) {
            // Set before Press, so that a listener disabling the button gets it dropped through
            // Forget.
            pressed = target;
            target->Press();
        }
    }
    if (input.PointerUp() && pressed) {
        Button* released = std::exchange(pressed, nullptr);
        // Decided before Release, whose listeners may move, hide or disable the button.
        const bool over = ButtonUnder(input.PointerPosition()) == released && released->IsInteractable();
        released->Release(over);
    }
}

} // namespace engine
