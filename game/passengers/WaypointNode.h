#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

// A point of a people area's walkway graph; the graph is laid out in the area's template.
class WaypointNode : public engine::Component {
public:
    std::vector<WaypointNode*> ConnectedNodes; // the neighbours it leads to

    // Its world position.
    glm::vec3 Position() const;
};
