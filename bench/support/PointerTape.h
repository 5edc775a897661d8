#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/input/Input.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

namespace engine {
class Runtime;
} // namespace engine

namespace bench {

// The pointer of every frame of a run, taken from the frame's input as the game saw it, and played back
// into another run frame by frame: a bot's play replayed without the bot's own thinking in between.
class PointerTape : public engine::FrameSystem {
public:
    struct Frame {
        bool down = false;
        bool held = false;
        bool up = false;
        glm::vec2 position{0.0f};
    };

    // Records each frame of the runtime from now on, until Stop.
    void Record(engine::Runtime& runtime);
    void Stop();
    void Render() override;

    size_t Size() const { return frames.size(); }
    const Frame& operator[](size_t frame) const { return frames[frame]; }

private:
    engine::Runtime* recording = nullptr;
    std::vector<Frame> frames;
};

// Feeds a tape's frames to the runtime's input, one per frame from the one given by Rewind.
class PointerTapePlayer : public engine::InputSource {
public:
    explicit PointerTapePlayer(const PointerTape& tape) : tape(tape) {}
    void Rewind() { next = 0; }
    bool Done() const { return next >= tape.Size(); }
    void Poll(engine::Input& input) override;

private:
    const PointerTape& tape;
    size_t next = 0;
};

} // namespace bench
