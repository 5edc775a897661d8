/*
 * Drains SDL's event queue into the Input at each Poll, turning mouse, touch, key and window
 * events into pointer, key and focus calls. Mouse and touch share one pointer, so primaryFinger
 * remembers which finger owns it until that finger lifts. Positions from both are first brought to
 * drawable pixels counted from the bottom, then shifted by the viewport's corner. Window events
 * also update two flags from which the input's focus is derived, and go on to the window.
 */
#include "engine/input/SdlInput.h"

#include "engine/platform/SdlLibrary.h"
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

namespace engine {

void SdlInput::Poll(Input& input) {
    const SdlLibrary* sdl = SdlLibrary::Load(); // loaded already by the window
    SDL_Event event;
    // One call takes everything that is waiting; if the library is not there, the loop is not
    // entered and the input stays as it was.
    while (sdl != nullptr && sdl->PollEvent(&event)) {
        Apply(event, input);
    }
}

void SdlInput::Apply(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // touches arrive as finger events too; the copies SDL makes of them as mouse events are dropped
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            const glm::vec2 at = FromWindowPoint(event.button.x, event.button.y);
            event.type == SDL_MOUSEBUTTONDOWN ? input.PressPointer(at) : input.ReleasePointer(at);
        }
        break;
    case SDL_MOUSEMOTION:
        // Mouse motion is ignored while a finger owns the pointer, or it would pull the pointer
        // away from the touch.
        if (event.motion.which != SDL_TOUCH_MOUSEID && primaryFinger < 0) {
            input.MovePointer(FromWindowPoint(event.motion.x, event.motion.y));
        }
        break;
    case SDL_FINGERDOWN:
        if (primaryFinger < 0) {
            primaryFinger = event.tfinger.fingerId;
            input.PressPointer(FromTouch(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.fingerId == primaryFinger) {
            input.MovePointer(FromTouch(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERUP:
        if (event.tfinger.fingerId == primaryFinger) {
            // Only a new finger down can claim the pointer next: a second finger already resting
            // on the screen stays ignored.
            primaryFinger = -1;
            input.ReleasePointer(FromTouch(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held F11 sends repeats, and each would switch the mode again.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            window.ToggleFullscreen();
        }
        if (const Key key = ToKey(event.key.keysym.sym); key != Key::Unknown && !event.key.repeat) {
            event.type == SDL_KEYDOWN ? input.PressKey(key) : input.ReleaseKey(key);
        }
        break;
    case SDL_WINDOWEVENT:
        ApplyWindowEvent(event, input);
        window.HandleEvent(event);
        break;
    default:
        window.HandleEvent(event);
        break;
    }
}

void SdlInput::ApplyWindowEvent(const SDL_Event& event, Input& input) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        keyboardFocus = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        keyboardFocus = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: // a browser's page went to the background
        minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised = false;
        break;
    default:
        // Moves, resizes and the like leave both flags alone, so the focus is not set again for
        // them.
        return;
    }
    // Both flags must agree: a window restored without the keyboard focus stays unfocused,
    // whichever of the two events comes first.
    input.SetFocus(keyboardFocus && !minimised);
}

Key SdlInput::ToKey(int32_t code) {
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back button
        return Key::Escape;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        break;
    }
    // SDL's codes for letters and digits are their lower-case characters, as are ours
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) {
        return static_cast<Key>(code);
    }
    return Key::Unknown;
}

// Pointer positions are pixels of the game's drawing surface from its bottom-left corner: the bars of
// a letter-boxed window lie outside it.
glm::vec2 SdlInput::FromWindowPoint(int x, int y) const {
    // Mouse events count window points from the top left. With a scale of 2, a height of 1200
    // pixels and a viewport corner at (0, 60), the point (50, 100) becomes (100, 1000) and then
    // (100, 940).
    const float scale = window.dpiScale();
    return ToSurface({static_cast<float>(x) * scale,
                      static_cast<float>(window.pixelHeight()) - static_cast<float>(y) * scale});
}

// Touch positions are fractions of the window from its top left: (0.5, 0.25) in 800 by 600 pixels
// gives (400, 450) before the viewport's corner is taken off.
glm::vec2 SdlInput::FromTouch(float x, float y) const {
    return ToSurface(
        {x * static_cast<float>(window.pixelWidth()), (1.0f - y) * static_cast<float>(window.pixelHeight())});
}

glm::vec2 SdlInput::ToSurface(glm::vec2 drawable) const {
    return drawable -
           glm::vec2(static_cast<float>(window.viewport().x), static_cast<float>(window.viewport().y));
}

} // namespace engine
