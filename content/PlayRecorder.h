#pragma once

#include "content/PlayScript.h"
#include "engine/input/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
class Time;
} // namespace engine

// Writes a run as it comes, as a script that replays it frame for frame (see PlayScript): the seed first,
// the screen size whenever it changes, then for every frame its real time and what the pointer did. It
// stands between the frame loop and the run's own input (the window's events, a script, nothing), which
// it passes on untouched.
class PlayRecorder : public engine::InputSource {
public:
    // `source` may be null (a run without input); both must outlive the recorder.
    PlayRecorder(const engine::Time& time, engine::InputSource* source) : clock(time), source(source) {}

    // Starts the file with a comment line (how to replay it) and the run's seed; false with the reason in
    // `error` when it cannot be written.
    bool Open(const std::filesystem::path& file, const std::string& comment, uint32_t seed,
              std::string& error);
    // Goes on with the file another run started (a run after a restart or a kill), at its end; false with
    // the reason in `error` when it cannot be written.
    bool Continue(const std::filesystem::path& file, std::string& error);
    // Adds a line as it stands (a line a replay needs before the frames, a restart, or a comment), at once on
    // the disk.
    void WriteLine(const std::string& line);

    // Polls the run's input, then writes the frame.
    void Poll(engine::Input& input) override;

    // What the pointer did this frame, against where it was before.
    static PlayPointer PointerOf(const engine::Input& input, glm::vec2 before);

private:
    const engine::Time& clock;
    engine::InputSource* source;
    std::ofstream out;
    glm::vec2 pointerBefore{0.0f};
    bool focusBefore = true;
    glm::ivec2 screen{0};
};
