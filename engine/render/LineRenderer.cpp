/*
 * Keeps the list of enabled lines and turns a line's points into the world-space path to draw.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

LineRenderer::~LineRenderer() {
    std::erase(active, this);
}

void LineRenderer::WorldPoints(std::vector<glm::vec3>& world) const {
    world.assign(points.begin(), points.end());
    if (!useWorldSpace) {
        const glm::mat4 toWorld = transform().localToWorldMatrix();
        for (glm::vec3& p : world) {
            p = glm::vec3(toWorld * glm::vec4(p, 1.0f));
        }
    }
    // Points A, B, C become A, B, C, A; with two, closing would only retrace the single segment.
    if (loop && world.size() > 2) {
        world.push_back(world.front());
    }
}

void LineRenderer::OnEnable() {
    active.push_back(this);
}

void LineRenderer::OnDisable() {
    std::erase(active, this);
}

} // namespace engine
