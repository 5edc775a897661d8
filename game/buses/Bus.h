#pragma once

#include "engine/scene/Component.h"
#include "game/flow/GameTypes.h"

// The abstract bus on the parking grid. The grid names the bus covering each cell, and the passenger
// path search reads its direction to board it from the side. Each kind supplies the cells it covers
// and its capacity test.
class Bus : public engine::Component {
public:
    BusDirection direction = BusDirection::Horizontal; // orientation on the grid

    // The kind's capacity test: true when no more passengers are sent to this bus.
    virtual bool IsItemFull() = 0;
};
