#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Input;
} // namespace engine
class PlaySession;

// A script of player actions for a headless run, one per line:
//   wait SECONDS   frames N   press X Y   move X Y   release   tap X Y   focus off|on   # comment
// Cells are given as column X and row Y; the pointer goes over the centre of the cell. A move runs the
// held pointer to the cell at a steady speed over the frames it needs. Focus off is the window going to the
// background (the game pauses), focus on its coming back. A script of the whole game takes
// three more:
//   tap NAME      press and release the UI element on screen of that name or shown text (the rest of
//                 the line)
//   restart       quit as a player does and start the game again on the same data folder
//   kill          stop the game at once, with no orderly shutdown, and start it again
//   store ANSWER  answer the sandbox store's pending test purchase: complete, fail or cancel; or
//                 redeliver the last completed one, as a platform's store sometimes does
// A recording (--record) is a script too, of the run exactly as it came:
//   seed N                      the seed of the run's random source (before any frame)
//   screen W H                  the drawing surface is W x H pixels from here on
//   frame SECONDS [STATE X Y]   one frame of SECONDS of real time, with the pointer at pixel (X, Y)
//                               (origin bottom left) when it did something: down, held (moved while
//                               held), up, tap (down and up in the frame), again (up and down in the
//                               frame) or free (moved while not held); then "focus off" or
//                               "focus on" when the window lost or regained the focus in the frame
//   save KEY VALUE              a whole game's run: the save held KEY = VALUE when it started; a KEY
//                               that is not one word of plain characters is quoted ("a key"), with
//                               \xHH for a byte of ", \, # or outside printable ASCII
// Every number has a bound, so that no script runs for ever or points nowhere: see PlayScriptLimits.
struct PlayScriptLimits {
    static constexpr float kMaxWaitSeconds = 3600.0f;   // wait: an hour of game time
    static constexpr int kMaxFrames = 216000;           // frames: an hour of frames of 1/60 s
    static constexpr float kMaxFrameSeconds = 86400.0f; // frame: its real time (a day: a stalled window)
    static constexpr int kMaxCell = 1000;               // |X| and |Y| of a cell
    static constexpr int kMaxScreenSide = 16384;        // screen: W and H
    static constexpr float kMaxPixel = 1.0e8f;          // |X| and |Y| of a recorded pixel
};

struct PlayPointer {
    enum class State { None, Down, Held, Up, Tap, Again, Free };
    State state = State::None;
    glm::vec2 pixel{0.0f};
    bool operator==(const PlayPointer&) const = default;
};

struct PlayAction {
    enum class Kind {
        Wait,
        Frames,
        Press,
        Move,
        Release,
        Tap,
        TapUi,
        Focus,
        Restart,
        Kill,
        Store,
        Seed,
        Screen,
        Frame,
        Save
    };
    Kind kind = Kind::Frames;
    float seconds = 0.0f;      // wait; frame: its real time
    int frames = 0;            // frames
    glm::ivec2 cell{0};        // press, move, tap; screen: its size
    uint32_t seed = 0;         // seed
    PlayPointer pointer;       // frame
    std::optional<bool> focus; // focus: whether the window has it; frame: the focus it got in the frame
    std::string key;           // save: the key; tap NAME: the name or text; store: the answer
    int value = 0;             // save
};

// The script line of one recorded frame.
std::string FrameLine(float seconds, const PlayPointer& pointer, std::optional<bool> focus = std::nullopt);
// The script line of one key of the save as a recorded game started; its key reads back as it was.
std::string SaveLine(const std::string& key, int value);
// The script word of a pointer state ("" for none).
const char* PointerWord(PlayPointer::State state);
// Feeds what the pointer did in a recorded frame into the frame's input.
void ApplyPointer(const PlayPointer& pointer, engine::Input& input);

class PlayScript {
public:
    // The actions of the text; empty with one error per bad line ("NAME:LINE: ...") in `errors`.
    static std::optional<PlayScript> Parse(const std::string& text, const std::string& name,
                                           std::vector<std::string>& errors);
    // The script of a file; a file that cannot be read is one error.
    static std::optional<PlayScript> Load(const std::string& path, std::vector<std::string>& errors);

    // Plays every action on the session, in order, until one cannot be played; empty when all were,
    // else why the one was not.
    std::string Run(PlaySession& session) const;
    // Empty when played, else why not (a UI element not on screen; a restart, which a session cannot
    // make on its own).
    static std::string Play(PlaySession& session, const PlayAction& action);

    const std::vector<PlayAction>& actions() const { return steps; }
    // The seed its seed line gives, if it has one.
    std::optional<uint32_t> Seed() const;
    // The screen size a screen line gives before the first frame, if one does: the size the run started at.
    std::optional<glm::ivec2> StartScreen() const;

private:
    std::vector<PlayAction> steps;
};
