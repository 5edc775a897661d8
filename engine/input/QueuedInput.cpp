#include "engine/input/QueuedInput.h"

namespace engine {

void QueuedInput::EnqueuePress(glm::vec2 position) {
    Enqueue([position](Input& input) { input.PressPointer(position); });
}

void QueuedInput::EnqueueMove(glm::vec2 position) {
    Enqueue([position](Input& input) { input.MovePointer(position); });
}

void QueuedInput::EnqueueRelease(glm::vec2 position) {
    Enqueue([position](Input& input) { input.ReleasePointer(position); });
}

void QueuedInput::EnqueueFocus(bool hasFocus) {
    Enqueue([hasFocus](Input& input) { input.SetFocus(hasFocus); });
}

void QueuedInput::EnqueueIdle() {
    Enqueue([](Input&) {});
}

void QueuedInput::Poll(Input& input) {
    if (frames.empty()) {
        return;
    }
    FrameEvents events = std::move(frames.front());
    frames.pop_front();
    events(input);
}

} // namespace engine
