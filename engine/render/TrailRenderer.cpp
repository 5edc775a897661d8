/*
 * Turns an object's movement into a fading ribbon: while enabled it sits in the shared active
 * list, LateUpdate records its position through Record, and Build gives the points with faded
 * colours to whoever draws.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

TrailRenderer::~TrailRenderer() {
    std::erase(active, this);
}

void TrailRenderer::Record(float now) {
    // Points are stored in order of birth, so the expired ones are at the front. With a time of
    // 0.5, a point born at 1.5 goes at 2.0.
    while (!trail.empty() && now - trail.front().birth >= time) {
        trail.pop_front();
    }
    if (!emitting) {
        return;
    }
    const glm::vec3 position = transform().position();
    if (trail.empty() || glm::distance(trail.back().position, position) >= minVertexDistance) {
        trail.push_back({position, now});
    }
}

void TrailRenderer::Build(float now, std::vector<glm::vec3>& positions,
                          std::vector<glm::vec4>& colors) const {
    positions.clear();
    colors.clear();
    const auto add = [&](const glm::vec3& position, float birth) {
        // With a time of 0.5, a point 0.1 seconds old keeps 0.8 of the alpha; a time of 0 gives 0
        // and avoids the division.
        const float life = time > 0.0f ? std::clamp(1.0f - (now - birth) / time, 0.0f, 1.0f) : 0.0f;
        positions.push_back(position);
        colors.emplace_back(glm::vec3(color), color.w * life);
    };
    for (const Point& point : trail) {
        add(point.position, point.birth);
    }
    // the head follows the object between recorded points
    if (emitting && !trail.empty() && trail.back().position != transform().position()) {
        add(transform().position(), now);
    }
}

void TrailRenderer::OnEnable() {
    Clear();
    active.push_back(this);
}

void TrailRenderer::OnDisable() {
    std::erase(active, this);
}

void TrailRenderer::LateUpdate() {
    Record(Runtime::Current().time().time());
}

} // namespace engine
