#pragma once

#include "engine/scene/Component.h"

// A cell coordinate carried by a scene object; no behaviour.
class GridItem : public engine::Component {
public:
    int X = 0;
    int Y = 0;
};
