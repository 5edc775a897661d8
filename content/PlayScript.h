#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

class PlaySession;

// A script of player actions for a headless run, one per line:
//   wait SECONDS   frames N   press X Y   move X Y   release   tap X Y   # comment
// Cells are given as column X and row Y; the pointer goes over the centre of the cell. A move runs the
// held pointer to the cell at a steady speed over the frames it needs.
struct PlayAction {
    enum class Kind { Wait, Frames, Press, Move, Release, Tap };
    Kind kind = Kind::Frames;
    float seconds = 0.0f; // wait
    int frames = 0;       // frames
    glm::ivec2 cell{0};   // press, move, tap
};

class PlayScript {
public:
    // The actions of the text; empty with one error per bad line ("NAME:LINE: ...") in `errors`.
    static std::optional<PlayScript> Parse(const std::string& text, const std::string& name,
                                           std::vector<std::string>& errors);
    // The script of a file; a file that cannot be read is one error.
    static std::optional<PlayScript> Load(const std::string& path, std::vector<std::string>& errors);

    // Plays every action on the session, in order.
    void Run(PlaySession& session) const;
    static void Play(PlaySession& session, const PlayAction& action);

    const std::vector<PlayAction>& actions() const { return steps; }

private:
    std::vector<PlayAction> steps;
};
