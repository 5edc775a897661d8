#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// A line through points, drawn as a flat ribbon of the given width that faces the camera.
class LineRenderer : public Component {
public:
    ~LineRenderer() override;

    std::vector<glm::vec3> points; // world positions, or local to this object without useWorldSpace
    float width = 0.1f;            // world units
    glm::vec4 color{1.0f};
    bool useWorldSpace = true;
    bool loop = false; // joins the last point back to the first

    // The points in world space, into `world` (its storage reused, so a frame's drawing allocates nothing).
    void WorldPoints(std::vector<glm::vec3>& world) const;

    // The lines to draw: enabled and on an active object.
    static const std::vector<LineRenderer*>& Active() { return active; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<LineRenderer*> active;
};

} // namespace engine
