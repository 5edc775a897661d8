/*
 * Turns script text into a list of actions, plays them on a session, and writes the lines that a
 * recording consists of. Parse reads line by line and gives a script only if no line is wrong; Run
 * then plays the steps in order until one reports a problem. Seed and StartScreen look through the
 * steps without playing them, for what a run needs at its start. The writers, FrameLine and
 * SaveLine, must stay in step with the readers, or recordings no longer replay.
 */
#include "content/PlayScript.h"

#include "content/PlaySession.h"
#include "engine/core/ParseFloat.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

#include <fstream>
#include <sstream>

namespace {

// Used both for reading and for writing, so the two cannot drift apart. None has no entry: a frame
// without pointer news leaves the word out.
constexpr std::pair<PlayPointer::State, const char*> kPointerWords[] = {
    {PlayPointer::State::Down, "down"},   {PlayPointer::State::Held, "held"},
    {PlayPointer::State::Up, "up"},       {PlayPointer::State::Tap, "tap"},
    {PlayPointer::State::Again, "again"}, {PlayPointer::State::Free, "free"},
};

using Limits = PlayScriptLimits;

// A float as written by FrameLine, read back to the same bits; only finite values within `bound` count.
bool ReadNumber(std::istringstream& words, float& value, float low, float high) {
    std::string word;
    if (!(words >> word)) {
        return false;
    }
    // Written as two passing comparisons, so that NaN, which fails both, is refused; infinities
    // fall outside the finite limits.
    return engine::ParseFloat(word, value) && value >= low && value <= high;
}

bool ReadCell(std::istringstream& words, glm::ivec2& cell) {
    // A missing or overflowing number fails the stream, and the range is then not looked at.
    return static_cast<bool>(words >> cell.x >> cell.y) && std::abs(cell.x) <= Limits::kMaxCell &&
           std::abs(cell.y) <= Limits::kMaxCell;
}

// "on" or "off" after "focus".
bool ReadFocus(std::istringstream& words, std::optional<bool>& focus) {
    std::string word;
    if (!(words >> word) || (word != "on" && word != "off")) {
        return false;
    }
    focus = word == "on";
    return true;
}

// The rest of a frame line: nothing, or a state word and two numbers, then optionally a change of focus.
bool ReadPointer(std::istringstream& words, PlayPointer& pointer, std::optional<bool>& focus) {
    std::string word;
    if (!(words >> word)) {
        // A bare "frame 0.5" is complete: the pointer keeps its default state and the focus stays
        // unset.
        return true;
    }
    if (word == "focus") {
        return ReadFocus(words, focus);
    }
    const auto* known = std::find_if(std::begin(kPointerWords), std::end(kPointerWords),
                                     [&](const auto& entry) { return word == entry.second; });
    if (known == std::end(kPointerWords)) {
        return false;
    }
    // Set before the numbers are checked; if they fail, ParseLine drops the whole action, so a
    // half-filled pointer goes nowhere.
    pointer.state = known->first;
    if (!ReadNumber(words, pointer.pixel.x, -Limits::kMaxPixel, Limits::kMaxPixel) ||
        !ReadNumber(words, pointer.pixel.y, -Limits::kMaxPixel, Limits::kMaxPixel)) {
        return false;
    }
    if (!(words >> word)) {
        return true;
    }
    // After the position, a focus change is the one thing that may follow.
    return word == "focus" && ReadFocus(words, focus);
}

// Whether the word after the verb is a whole number: then it is a cell, else the name or shown text of a UI
// element, which may start with a figure ("0.99 USD").
bool NamesACell(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    std::string first;
    words >> verb >> first;
    // Skips a sign, and the size test below then asks for at least one digit after it. "tap -3 4"
    // names a cell, "tap 0.99 USD" an element because of the point, and a lone "-" is a name too.
    const size_t digits = !first.empty() && (first[0] == '-' || first[0] == '+') ? 1 : 0;
    return first.size() > digits && std::all_of(first.begin() + digits, first.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// A byte a save key written plain may hold; any other makes SaveLine quote the key.
bool PlainKeyByte(char c) {
    // '#' is left out because Parse cuts a line there, even inside quotes; the quote and the
    // backslash have a meaning in the quoted form. A space is left out here, but SaveLine keeps it
    // as it is between quotes.
    return c > ' ' && c <= '~' && c != '"' && c != '\\' && c != '#';
}

// A save key after "save": a plain word, or a quoted one as SaveLine writes it.
bool ReadSaveKey(std::istringstream& words, std::string& key) {
    words >> std::ws;
    if (words.peek() != '"') {
        return static_cast<bool>(words >> key);
    }
    words.get();
    key.clear();
    // get, unlike >>, does not skip white space, so spaces inside the quotes stay part of the key.
    for (char c = 0; words.get(c);) {
        if (c == '"') {
            return true;
        }
        if (c != '\\') {
            key += c;
            continue;
        }
        // The third byte stays zero and ends the text for strtol. A backslash must be followed by
        // x and exactly two hex digits: \x23 gives '#', and a digit after that belongs to the key.
        char hex[3] = {};
        if (!words.get(c) || c != 'x' || !words.get(hex[0]) || !words.get(hex[1]) ||
            !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[1]))) {
            return false;
        }
        key += static_cast<char>(std::strtol(hex, nullptr, 16));
    }
    return false; // no closing quote
}

// The action of one line (no comment, not blank), or the reason it is not one.
std::optional<PlayAction> ParseLine(const std::string& line, std::string& reason) {
    // Each branch fills in the reason whether or not the line reads well; the caller uses it only
    // when no action comes back.
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    PlayAction action;
    bool read = false;
    if (verb == "wait") {
        action.kind = PlayAction::Kind::Wait;
        read = ReadNumber(words, action.seconds, 0.0f, Limits::kMaxWaitSeconds);
        reason = fmt::format("expected \"wait SECONDS\" with SECONDS a number from 0 to {:g}",
                             Limits::kMaxWaitSeconds);
    } else if (verb == "frames") {
        action.kind = PlayAction::Kind::Frames;
        read = static_cast<bool>(words >> action.frames) && action.frames >= 0 &&
               action.frames <= Limits::kMaxFrames;
        reason = fmt::format("expected \"frames N\" with N a whole number from 0 to {}", Limits::kMaxFrames);
    } else if (verb == "tap" && !NamesACell(line)) {
        action.kind = PlayAction::Kind::TapUi;
        // Takes the rest of the line, since a shown text may hold spaces. Trailing blanks and a
        // carriage return are cut off; with nothing left the key is empty and the line is refused.
        std::getline(words >> std::ws, action.key);
        action.key.erase(action.key.find_last_not_of(" \t\r") + 1);
        read = !action.key.empty();
        reason = "expected \"tap X Y\" with X and Y whole numbers, or \"tap NAME\" with the name or shown "
                 "text of a "
                 "UI element";
    } else if (verb == "restart" || verb == "kill") {
        action.kind = verb == "restart" ? PlayAction::Kind::Restart : PlayAction::Kind::Kill;
        read = true;
        reason = "expected \"" + verb + "\" alone";
    } else if (verb == "press" || verb == "move" || verb == "tap") {
        action.kind = verb == "press"  ? PlayAction::Kind::Press
                      : verb == "move" ? PlayAction::Kind::Move
                                       : PlayAction::Kind::Tap;
        read = ReadCell(words, action.cell);
        reason = fmt::format("expected \"{0} X Y\" with X and Y whole numbers from -{1} to {1}", verb,
                             Limits::kMaxCell);
    } else if (verb == "store") {
        action.kind = PlayAction::Kind::Store;
        read =
            static_cast<bool>(words >> action.key) && (action.key == "complete" || action.key == "fail" ||
                                                       action.key == "cancel" || action.key == "redeliver");
        reason = "expected \"store complete\", \"store fail\", \"store cancel\" or \"store redeliver\"";
    } else if (verb == "seed") {
        action.kind = PlayAction::Kind::Seed;
        // Read as a wider signed number so that the range test sees what was written: -1 and
        // 4294967296 are both refused instead of wrapping round to a valid seed.
        long long seed = -1;
        read = static_cast<bool>(words >> seed) && seed >= 0 && seed <= UINT32_MAX;
        action.seed = static_cast<uint32_t>(seed);
        reason = "expected \"seed N\" with N a whole number from 0 to 4294967295";
    } else if (verb == "screen") {
        action.kind = PlayAction::Kind::Screen;
        read = static_cast<bool>(words >> action.cell.x >> action.cell.y) && action.cell.x > 0 &&
               action.cell.y > 0 && action.cell.x <= Limits::kMaxScreenSide &&
               action.cell.y <= Limits::kMaxScreenSide;
        reason = fmt::format("expected \"screen W H\" with W and H whole numbers from 1 to {}",
                             Limits::kMaxScreenSide);
    } else if (verb == "frame") {
        action.kind = PlayAction::Kind::Frame;
        reason =
            fmt::format("expected \"frame SECONDS\" with SECONDS a number from 0 to {:g}, then optionally "
                        "a pointer state (down, held, up, tap, again, free) and its X Y, each from -{:g} "
                        "to {:g}, then optionally \"focus on\" or \"focus off\"",
                        Limits::kMaxFrameSeconds, Limits::kMaxPixel, Limits::kMaxPixel);
        // The time comes first and must be there; ReadPointer then takes the optional rest in the
        // order in which FrameLine writes it.
        read = ReadNumber(words, action.seconds, 0.0f, Limits::kMaxFrameSeconds) &&
               ReadPointer(words, action.pointer, action.focus);
    } else if (verb == "focus") {
        action.kind = PlayAction::Kind::Focus;
        read = ReadFocus(words, action.focus);
        reason = "expected \"focus on\" or \"focus off\"";
    } else if (verb == "save") {
        action.kind = PlayAction::Kind::Save;
        read = ReadSaveKey(words, action.key) && static_cast<bool>(words >> action.value);
        reason = "expected \"save KEY VALUE\" with KEY a word or a quoted text (\\xHH for a byte) and VALUE "
                 "a whole number";
    } else if (verb == "release") {
        action.kind = PlayAction::Kind::Release;
        read = true;
        reason = "expected \"release\" alone";
    } else {
        reason =
            "expected one of wait, frames, press, move, release, tap, focus, restart, kill, store, seed, "
            "screen, frame, save, found \"" +
            verb + "\"";
        return std::nullopt;
    }
    // One check for all verbs: a word left over makes the line wrong, so "release now" is refused
    // just like a bad number.
    std::string extra;
    if (!read || words >> extra) {
        return std::nullopt;
    }
    return action;
}

} // namespace

// The reverse of the lookup in ReadPointer. None gives an empty text, so FrameLine tests for it
// before asking.
const char* PointerWord(PlayPointer::State state) {
    for (const auto& [known, word] : kPointerWords) {
        if (known == state) {
            return word;
        }
    }
    return "";
}

// Replays the edges that PlayRecorder::PointerOf summed up. For two edges in one frame the order
// matters: Tap ends released, Again ends pressed.
void ApplyPointer(const PlayPointer& pointer, engine::Input& input) {
    const glm::vec2 at = pointer.pixel;
    switch (pointer.state) {
    // The pointer stays where it was, pressed or not; the position in the record is not used.
    case PlayPointer::State::None:
        break;
    case PlayPointer::State::Down:
        input.PressPointer(at);
        break;
    // Both only move: whether the pointer is held follows from the presses and releases of earlier
    // frames.
    case PlayPointer::State::Held:
    case PlayPointer::State::Free:
        input.MovePointer(at);
        break;
    case PlayPointer::State::Up:
        input.ReleasePointer(at);
        break;
    case PlayPointer::State::Tap:
        input.PressPointer(at);
        input.ReleasePointer(at);
        break;
    case PlayPointer::State::Again:
        input.ReleasePointer(at);
        input.PressPointer(at);
        break;
    }
}

std::string FrameLine(float seconds, const PlayPointer& pointer, std::optional<bool> focus) {
    // the shortest text that reads back to the same float, so that a replay steps exactly as the run did
    std::string line = fmt::format("frame {}", seconds);
    // The parts follow the order ReadPointer expects, for example "frame 0.5 down 100.5 200.5
    // focus off"; without pointer news it is "frame 0.5", with the focus after it if that changed.
    if (pointer.state != PlayPointer::State::None) {
        line += fmt::format(" {} {} {}", PointerWord(pointer.state), pointer.pixel.x, pointer.pixel.y);
    }
    if (focus) {
        line += *focus ? " focus on" : " focus off";
    }
    return line;
}

std::string SaveLine(const std::string& key, int value) {
    // all_of is true for an empty key, so that case is tested first; it is written as "" because a
    // bare gap would make the value read as the key.
    if (!key.empty() && std::all_of(key.begin(), key.end(), PlainKeyByte)) {
        return fmt::format("save {} {}", key, value);
    }
    std::string quoted;
    for (const char c : key) {
        if (PlainKeyByte(c) || c == ' ') {
            quoted += c;
        } else {
            // Two digits at all times, as ReadSaveKey takes exactly two. The key a#1 with value 5
            // becomes save "a\x231" 5. The cast keeps bytes above 127 from turning negative.
            quoted += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        }
    }
    return fmt::format("save \"{}\" {}", quoted, value);
}

// The first seed counts; later ones are ignored here, and Play does nothing for them.
std::optional<uint32_t> PlayScript::Seed() const {
    for (const PlayAction& action : steps) {
        if (action.kind == PlayAction::Kind::Seed) {
            return action.seed;
        }
    }
    return std::nullopt;
}

// A size counts as the starting one only if nothing but seeds stands before it. Any other action,
// a save included, ends the search, since a screen line after that is a change during the run and
// is left to Play.
std::optional<glm::ivec2> PlayScript::StartScreen() const {
    for (const PlayAction& action : steps) {
        if (action.kind == PlayAction::Kind::Screen) {
            return action.cell;
        }
        if (action.kind != PlayAction::Kind::Seed) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<PlayScript> PlayScript::Parse(const std::string& text, const std::string& name,
                                            std::vector<std::string>& errors) {
    PlayScript script;
    std::istringstream lines(text);
    std::string line;
    // The caller's list may already hold errors from elsewhere; only those added here make this
    // script fail.
    const size_t errorsBefore = errors.size();
    // Counts blank and comment lines too, so that the number in a message fits the file. Reading
    // goes on after a bad line, and one pass reports them all.
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        // The carriage return counts as blank, so empty lines of a file with Windows line ends are
        // skipped as well.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string reason;
        if (std::optional<PlayAction> action = ParseLine(line, reason)) {
            script.steps.push_back(*action);
        } else {
            errors.push_back(name + ":" + std::to_string(number) + ": " + reason);
        }
    }
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    return script;
}

// The path doubles as the name in front of each message. An empty file is no error: it gives a
// script without steps.
std::optional<PlayScript> PlayScript::Load(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream file(path);
    if (!file) {
        errors.push_back(path + ": expected a readable script file");
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, errors);
}

// An empty text means that all went well. At the first problem the remaining steps are not played,
// as they would act on a state the script did not expect.
std::string PlayScript::Run(PlaySession& session) const {
    for (const PlayAction& action : steps) {
        if (std::string problem = Play(session, action); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

// Plays one action and returns its problem, or an empty text.
std::string PlayScript::Play(PlaySession& session, const PlayAction& action) {
    using Kind = PlayAction::Kind;
    const bool onCell = action.kind == Kind::Press || action.kind == Kind::Move || action.kind == Kind::Tap;
    // These actions point at a cell of the lot, which has a pixel only once there is a camera;
    // before that they are reported instead of played.
    if (onCell && session.scene().camera == nullptr) {
        return fmt::format("{} {} {}: no lot on screen yet (the game is still starting)",
                           action.kind == Kind::Press  ? "press"
                           : action.kind == Kind::Move ? "move"
                                                       : "tap",
                           action.cell.x, action.cell.y);
    }
    switch (action.kind) {
    case PlayAction::Kind::Wait:
        session.Wait(action.seconds);
        break;
    case PlayAction::Kind::Frames:
        session.Frames(action.frames);
        break;
    case PlayAction::Kind::Press:
        // The pixel is worked out when the step is played, not when it is parsed, so it fits the
        // view of that moment.
        session.Press(session.CellPixel(action.cell.x, action.cell.y));
        break;
    case PlayAction::Kind::Move:
        session.MoveTo(session.CellPixel(action.cell.x, action.cell.y));
        break;
    case PlayAction::Kind::Release:
        session.Release();
        break;
    case PlayAction::Kind::Tap:
        // Press and release follow each other directly, with no step of the script between them.
        session.Press(session.CellPixel(action.cell.x, action.cell.y));
        session.Release();
        break;
    case PlayAction::Kind::TapUi:
        // Tapping an element and answering the store can fail on their own, so their texts are
        // passed on as the result.
        return session.TapUi(action.key);
    case PlayAction::Kind::Store:
        return session.AnswerStore(action.key);
    case PlayAction::Kind::Restart:
    case PlayAction::Kind::Kill:
        // A session is one run of the game and cannot start itself again, so both verbs end the
        // script here with a message.
        return "restart and kill start the game again: only `curbside play` takes them";
    case PlayAction::Kind::Seed:
    case PlayAction::Kind::Save:
        break; // the run was started from them
    case PlayAction::Kind::Screen:
        // Steps no frame of its own: the new size is there for the actions that follow.
        engine::Screen::SetSize(action.cell.x, action.cell.y);
        break;
    case PlayAction::Kind::Frame:
        // Carries the recorded time, pointer and focus together, so that they land in the same
        // frame as in the recording.
        session.Frame(action.seconds, action.pointer, action.focus);
        break;
    case PlayAction::Kind::Focus:
        // ParseLine accepts a focus line only after ReadFocus has set the value; an action built
        // by hand must set it too, as it is read here without a check.
        session.Focus(*action.focus);
        break;
    }
    return {};
}
