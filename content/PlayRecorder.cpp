/*
 * Passes a run's input through and writes down each frame as script text that PlayScript can
 * parse. Open or Continue comes first, then Poll once per frame, with WriteLine for lines in
 * between. The last pointer position, focus and screen size are kept from poll to poll, so that
 * only changes are written.
 */
#include "content/PlayRecorder.h"

#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

bool PlayRecorder::Open(const std::filesystem::path& file, const std::string& comment, uint32_t seed,
                        std::string& error) {
    out.open(file, std::ios::trunc);
    if (!out) {
        error = file.string() + ": expected a file the recording can be written to";
        return false;
    }
    // The comment has to be a single line: after a line break its rest would be read as an action.
    out << "# " << comment << "\nseed " << seed << '\n';
    out.flush();
    return true;
}

bool PlayRecorder::Continue(const std::filesystem::path& file, std::string& error) {
    out.open(file, std::ios::app);
    if (!out) {
        error = file.string() + ": expected a file the recording can be written to";
        return false;
    }
    return true;
}

void PlayRecorder::WriteLine(const std::string& line) {
    out << line << '\n';
    out.flush(); // a kill that follows keeps it
}

void PlayRecorder::Poll(engine::Input& input) {
    // The source goes first, so that the lines below see this frame's input.
    if (source != nullptr) {
        source->Poll(input);
    }
    // A failed open or write leaves the stream failed: recording stops, while the input has
    // already been passed on.
    if (!out) {
        return;
    }
    // the window sets the screen size as it polls its events: a replay sets it before the frame
    const glm::ivec2 now(engine::Screen::width(), engine::Screen::height());
    if (now != screen) {
        screen = now;
        out << "screen " << now.x << ' ' << now.y << '\n';
    }
    const PlayPointer pointer = PointerOf(input, pointerBefore);
    pointerBefore = input.PointerPosition();
    std::optional<bool> focus;
    if (input.HasFocus() != focusBefore) {
        focus = focusBefore = input.HasFocus();
    }
    out << FrameLine(clock.unscaledDeltaTime(), pointer, focus) << '\n';
    out.flush(); // a run that ends badly keeps its frames
}

// When both edges fall in one frame, the final held state tells their order: still held means
// released and pressed again, else a tap. A pointer that neither moved nor changed gives None,
// even while held.
PlayPointer PlayRecorder::PointerOf(const engine::Input& input, glm::vec2 before) {
    using State = PlayPointer::State;
    const bool down = input.PointerDown();
    const bool up = input.PointerUp();
    const bool held = input.PointerHeld();
    State state = State::None;
    if (down && up) {
        state = held ? State::Again : State::Tap;
    } else if (down) {
        state = State::Down;
    } else if (up) {
        state = State::Up;
    } else if (input.PointerPosition() != before) {
        state = held ? State::Held : State::Free;
    }
    return {state, input.PointerPosition()};
}
