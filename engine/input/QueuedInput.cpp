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
    if (Empty()) {
        return;
    }
    // Moved out first: the events may queue further frames, which may move the buffer.
    FrameEvents events = std::move(frames[next]);
    ++next;
    if (next == frames.size()) {
        frames.clear();
        next = 0;
    } else if (next * 2 >= frames.size()) {
        // a script that keeps ahead of the polling: drop the polled half rather than grow for ever
        frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(next));
        next = 0;
    }
    events(input);
}

} // namespace engine
