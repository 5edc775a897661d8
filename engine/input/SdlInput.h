#pragma once

#include "engine/input/Input.h"

#include <cstdint>

union SDL_Event;

namespace engine {

class Window;

// The window's input: SDL's event queue read once per frame. The mouse and the first finger down are
// the primary pointer, in drawable pixels with the origin at the bottom left; keys map to Key.
// Window events go to the window (close, resize); losing the focus or being minimised or hidden (a
// browser's page in the background) takes the input's focus, so that the frame loop pauses the game
// until the window is back.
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
    glm::vec2 ToSurface(glm::vec2 drawable) const;
    // Follows the window's focus and minimised state into the input.
    void ApplyWindowEvent(const SDL_Event& event, Input& input);

    Window& window;
    int64_t primaryFinger = -1; // finger id of the touch that is the pointer, or -1
    bool keyboardFocus = true;  // the window has the focus
    bool minimised = false;
};

} // namespace engine
