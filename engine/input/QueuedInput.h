#pragma once

#include "engine/input/Input.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Scripted input for headless runs: stands in for the window's event queue. Each queued frame of
// events is applied by one Poll, so a script says exactly in which frame a press or release happens.
class QueuedInput : public InputSource {
public:
    using FrameEvents = std::function<void(Input&)>;

    // Events for the next frame not yet given events.
    void Enqueue(FrameEvents events) { frames.push_back(std::move(events)); }
    void EnqueuePress(glm::vec2 position);
    void EnqueueMove(glm::vec2 position);
    void EnqueueRelease(glm::vec2 position);
    // The window loses the focus (the game pauses) or gets it back, in the next frame.
    void EnqueueFocus(bool hasFocus);
    // A frame with no events.
    void EnqueueIdle();
    bool Empty() const { return next == frames.size(); }

    void Poll(Input& input) override;

private:
    // Frames not yet polled are frames[next..]; the buffer is kept, so a script fed a frame at a time
    // (as a drag is) allocates nothing once it has run a frame.
    std::vector<FrameEvents> frames;
    std::size_t next = 0;
};

} // namespace engine
