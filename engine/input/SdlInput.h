#pragma once

#include "engine/input/Input.h"

#include <cstdint>

union SDL_Event;

namespace engine {

class Window;

// The window's input: SDL's event queue read once per frame. The mouse and the first finger down are
// the primary pointer, in drawable pixels with the origin at the bottom left; keys map to Key.
// Window events go to the window (close, resize).
class SdlInput : public InputSource {
public:
    explicit SdlInput(Window& window) : window(window) {}

    void Poll(Input& input) override;
    // Applies one event; Poll calls it for each event in the queue.
    void Apply(const SDL_Event& event, Input& input);

    // The key for an SDL key code; Key::Unknown for keys the game does not read.
    static Key ToKey(int32_t sdlKeyCode);

private:
    glm::vec2 FromWindowPoint(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;

    Window& window;
    int64_t primaryFinger = -1; // finger id of the touch that is the pointer, or -1
};

} // namespace engine
