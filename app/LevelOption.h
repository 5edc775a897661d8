#pragma once

#include "game/flow/LevelData.h"

#include <optional>
#include <string>

class PlaySession;

// The level asked for with --level: a layout file is tried (the try-level mode), a layout name starts the
// catalogue at that level as if the save stood there.
struct LevelOption {
    std::optional<LevelData> tryLayout;
    std::string catalogueLevel;
    std::string given; // as it was given on the command line

    // Nothing asked for is fine; false with the reason in `error` when the level cannot be found.
    bool Read(const std::string& level, std::string& error);
    // Puts it in place in the whole game before its first frame.
    void ApplyTo(PlaySession& session) const;
};
