/*
 * These tests check how SDL events become the engine's pointer, key and focus state. The helpers
 * of the fixture build an event, fill in the fields its type uses and hand it straight to the
 * input source, which writes to a shared input object. Only the last test goes through SDL's own
 * queue. BeginFrame separates frames: it ends the down and up signals while held keys and buttons
 * stay held.
 */
#include "engine/input/SdlInput.h"

#include "../render/OffscreenWindow.h"
#include "engine/platform/Screen.h"

#include <SDL2/SDL.h>

namespace {

// Feeds made-up SDL events through the window's input source; the offscreen window is 540 x 960.
class SdlInput : public OffscreenWindowTest {
protected:
    void SetUp() override {
        OffscreenWindowTest::SetUp();
        // The base set-up may skip the test; in that case nothing is built on the window.
        if (!IsSkipped()) {
            source = std::make_unique<engine::SdlInput>(*window);
            input.BeginFrame();
        }
    }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so motion and button events must each be filled through their own
        // member.
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        source->Apply(event, input);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the
    // top, unlike the mouse's pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        source->Apply(event, input);
    }
    void KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        source->Apply(event, input);
    }

    void WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // The event carries the window's real id, so it counts as one of this window's own.
        event.window.windowID = SDL_GetWindowID(window->handle());
        event.window.event = what;
        source->Apply(event, input);
    }

    std::unique_ptr<engine::SdlInput> source;
    engine::Input input;
};

TEST_F(SdlInput, TheInputHasTheFocusWhileTheWindowHasItAndIsNotMinimised) {
    struct Step {
        Uint8 event;
        bool focus;
    };
    // The steps build on each other. Focus gained while minimised is not enough, so the input
    // stays without focus until the window is restored. A move changes nothing, and hiding works
    // like minimising.
    EXPECT_TRUE(input.HasFocus());
    for (const Step& step :
         {Step{SDL_WINDOWEVENT_FOCUS_LOST, false}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, true},
          Step{SDL_WINDOWEVENT_MINIMIZED, false}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, false},
          Step{SDL_WINDOWEVENT_RESTORED, true}, Step{SDL_WINDOWEVENT_MOVED, true},
          Step{SDL_WINDOWEVENT_HIDDEN, false}, Step{SDL_WINDOWEVENT_SHOWN, true}}) {
        WindowEvent(step.event);
        EXPECT_EQ(input.HasFocus(), step.focus) << "after window event " << int(step.event);
    }
}

TEST_F(SdlInput, MouseIsThePointerInPixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    EXPECT_TRUE(input.PointerDown());
    // SDL counts y from the top and the engine from the bottom: 960 - 20 = 940.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(10, 940));
    input.BeginFrame();
    Mouse(SDL_MOUSEMOTION, 100, 960);
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 0));
    Mouse(SDL_MOUSEBUTTONUP, 100, 960);
    EXPECT_TRUE(input.PointerUp());
}

TEST_F(SdlInput, ALetterBoxedWindowReadsThePointerOnTheGamesSurface) {
    SDL_SetWindowSize(window->handle(), 960, 540);
    // These tests do not poll SDL's queue, so the size change has to be reported by hand.
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    // The height of 540 allows a width of 540 * 540 / 960 = 303.75, rounded to 304. That leaves
    // bars of (960 - 304) / 2 = 328 pixels on each side.
    ASSERT_EQ(engine::Screen::width(), 304); // the portrait game in the middle of the landscape window
    // A point 10 pixels right of the left bar and 20 above the bottom edge.
    Mouse(SDL_MOUSEBUTTONDOWN, 328 + 10, 540 - 20);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(10.0f, 20.0f));
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    // The middle of the window is at x = 480, and 480 - 328 = 152. Fingers are measured on the
    // whole window, bars included.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(152.0f, 270.0f));
    // Back to the 540 x 960 size that the other tests calculate with.
    SDL_SetWindowSize(window->handle(), 540, 960);
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
}

TEST_F(SdlInput, FirstFingerIsThePointerAndOthersAreIgnored) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f);
    EXPECT_TRUE(input.PointerDown());
    // 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(270, 720));
    // If this copy were not ignored, it would release the pointer while the finger is still down.
    Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID); // SDL's mouse copy of a touch
    Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f);
    // Lifting the second finger must not end the press that the first one holds.
    Finger(SDL_FINGERUP, 6, 0.9f, 0.9f);
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(270, 720));

    Finger(SDL_FINGERMOTION, 5, 0.0f, 1.0f);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(0, 0));
    Finger(SDL_FINGERUP, 5, 0.0f, 1.0f);
    EXPECT_TRUE(input.PointerUp());
}

TEST_F(SdlInput, KeysMapToTheGameKeysWithoutRepeats) {
    KeyEvent(SDL_KEYDOWN, SDLK_a);
    KeyEvent(SDL_KEYDOWN, SDLK_LEFT);
    // A key without a counterpart in the engine; it must not disturb the two pressed before it.
    KeyEvent(SDL_KEYDOWN, SDLK_F1);
    EXPECT_TRUE(input.GetKeyDown(engine::Key::A));
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Left));
    input.BeginFrame();
    // A repeat from the keyboard is no new press: the key stays held, but the down signal does not
    // come again.
    KeyEvent(SDL_KEYDOWN, SDLK_a, true);
    EXPECT_FALSE(input.GetKeyDown(engine::Key::A));
    EXPECT_TRUE(input.GetKey(engine::Key::A));
    KeyEvent(SDL_KEYUP, SDLK_a);
    EXPECT_TRUE(input.GetKeyUp(engine::Key::A));

    EXPECT_EQ(engine::SdlInput::ToKey(SDLK_7), engine::Key::Digit7);
    EXPECT_EQ(engine::SdlInput::ToKey(SDLK_ESCAPE), engine::Key::Escape);
    EXPECT_EQ(engine::SdlInput::ToKey(SDLK_F1), engine::Key::Unknown);
}

TEST_F(SdlInput, PollReadsSdlsQueueAndAQuitReachesTheWindow) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 1;
    press.button.y = 1;
    // Both events wait in the queue, so a single Poll has to work through all of it: the press
    // goes to the input and the quit to the window.
    SDL_PushEvent(&press);
    SDL_PushEvent(&quit);
    source->Poll(input);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(window->quitRequested());
}

} // namespace
