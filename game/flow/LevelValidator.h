#pragma once

#include "game/flow/LevelData.h"

#include <string>
#include <vector>

// Checks a layout the way level construction will meet it, without building anything: the bounds of
// LevelLimits (a layout past them is not replayed further), cells outside
// the grid, items on cells already taken, bus kinds that levels do not place, buses without colours,
// queue heads that can never be entered. One line per problem, "<field>: <problem>"; none when the
// layout builds as written.
class LevelValidator {
public:
    static std::vector<std::string> Check(const LevelData& level);
};
