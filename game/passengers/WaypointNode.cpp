/*
 * Gives a walkway node's position, read from its transform at each call.
 */
#include "game/passengers/WaypointNode.h"

#include "engine/scene/Transform.h"

glm::vec3 WaypointNode::Position() const {
    return transform().position();
}
