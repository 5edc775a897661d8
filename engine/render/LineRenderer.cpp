#include "engine/render/LineRenderer.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

LineRenderer::~LineRenderer() {
    std::erase(active, this);
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    std::vector<glm::vec3> world = points;
    if (!useWorldSpace) {
        const glm::mat4 toWorld = transform().localToWorldMatrix();
        for (glm::vec3& p : world) {
            p = glm::vec3(toWorld * glm::vec4(p, 1.0f));
        }
    }
    if (loop && world.size() > 2) {
        world.push_back(world.front());
    }
    return world;
}

void LineRenderer::OnEnable() {
    active.push_back(this);
}

void LineRenderer::OnDisable() {
    std::erase(active, this);
}

} // namespace engine
