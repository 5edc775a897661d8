#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

// Keys the game can read, independent of the window system.
enum class Key : int32_t {
    Unknown = 0,
    Space = ' ',
    Escape = 27,
    Return = 13,
    Backspace = 8,
    Tab = 9,
    Digit0 = '0',
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Left = 1000,
    Right,
    Up,
    Down,
};

// The primary pointer (mouse or first touch) and the keys, as seen in the current frame.
// Screen coordinates are pixels with the origin at the bottom left, as the camera expects.
class Input {
public:
    // Pointer went down this frame.
    bool PointerDown() const { return pointerDown; }
    // Pointer is held (including the frame it went down).
    bool PointerHeld() const { return pointerHeld; }
    // Pointer went up this frame.
    bool PointerUp() const { return pointerUp; }
    glm::vec2 PointerPosition() const { return pointerPosition; }

    // The window has the focus and is not minimised; without it the frame loop pauses the game.
    bool HasFocus() const { return focused; }

    bool GetKey(Key key) const { return held.count(key) > 0; }
    bool GetKeyDown(Key key) const { return pressedThisFrame.count(key) > 0; }
    bool GetKeyUp(Key key) const { return releasedThisFrame.count(key) > 0; }

    // Feeding side, used by the input sources between BeginFrame and the frame's hooks.
    void BeginFrame();
    void PressPointer(glm::vec2 position);
    void MovePointer(glm::vec2 position);
    void ReleasePointer(glm::vec2 position);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // The window lost the focus or was minimised / has it back; it stays so until the next change.
    void SetFocus(bool hasFocus) { focused = hasFocus; }

private:
    glm::vec2 pointerPosition{0.0f};
    bool pointerDown = false;
    bool pointerHeld = false;
    bool pointerUp = false;
    bool focused = true;
    std::unordered_set<Key> held;
    std::unordered_set<Key> pressedThisFrame;
    std::unordered_set<Key> releasedThisFrame;
};

// Where a frame's input comes from: the window's events, or a script in headless runs.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Feeds this frame's events into the input state.
    virtual void Poll(Input& input) = 0;
};

} // namespace engine
