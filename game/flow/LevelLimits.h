#pragma once

#include "game/flow/LevelData.h"

#include <string>
#include <vector>

// The bounds every layout keeps, far beyond any real level: past them a layout would take memory and
// time out of all proportion (every cell and every passenger is an object) or name cells no grid has.
// The layout loader refuses a file that passes one, and the validator reports each one.
struct LevelLimits {
    static constexpr int kMaxGridSide = 64;          // graphWidth and graphHeight: 1 to this
    static constexpr int kMaxListLength = 4096;      // entries of any one list of a layout
    static constexpr int kMaxPassengers = 10000;     // passengers of a layout, main and extra queues together
    static constexpr float kMaxCoordinate = 1000.0f; // |x| and |y| of a position
    static constexpr float kMaxCameraValue = 10000.0f; // |value| of each camera field

    // One line per bound passed, "<field>: expected ..., got ..."; none for a layout within them.
    static std::vector<std::string> Check(const LevelData& level);
};
