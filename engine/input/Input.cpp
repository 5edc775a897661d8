/*
 * Turns input events into held state, which lasts across frames, and down and up marks, which last
 * until the next BeginFrame; that call must therefore come before the frame's events.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
    pointerDown = false;
    pointerUp = false;
    pressedThisFrame.clear();
    releasedThisFrame.clear();
}

void Input::PressPointer(glm::vec2 position) {
    pointerPosition = position;
    if (!pointerHeld) {
        pointerDown = true;
        pointerHeld = true;
    }
}

void Input::MovePointer(glm::vec2 position) {
    pointerPosition = position;
}

void Input::ReleasePointer(glm::vec2 position) {
    pointerPosition = position;
    if (pointerHeld) {
        pointerHeld = false;
        pointerUp = true;
    }
}

void Input::PressKey(Key key) {
    // A repeated press of a held key changes nothing, so GetKeyDown is true only in the first
    // frame.
    if (held.insert(key).second) {
        pressedThisFrame.insert(key);
    }
}

void Input::ReleaseKey(Key key) {
    if (held.erase(key) > 0) {
        releasedThisFrame.insert(key);
    }
}

} // namespace engine
