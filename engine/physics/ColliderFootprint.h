#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A collider's outline on the ground plane, in the frame of the body it belongs to: x is world x, y is
// world z. Angles turn x towards z, so an object's yaw of d degrees is an angle of -d.
struct ColliderFootprint {
    enum class Shape { Box, Circle };

    Shape shape = Shape::Box;
    glm::vec2 center{0.0f};   // world units in the body's frame
    glm::vec2 halfSize{0.0f}; // box half extents along its own axes, world units
    float angle = 0.0f;       // box turn in the body's frame, radians
    float radius = 0.0f;      // circle radius, world units
};

} // namespace engine
