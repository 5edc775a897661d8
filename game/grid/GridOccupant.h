#pragma once

#include "game/core/GameTypes.h"

// What the grid reads of a bus standing on its cells: the direction it stands in, which decides the
// side a passenger boards it from.
class GridOccupant {
public:
    BusDirection direction = BusDirection::Horizontal; // orientation on the grid
};
