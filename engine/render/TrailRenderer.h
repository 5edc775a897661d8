#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <deque>
#include <vector>

namespace engine {

// A ribbon left behind a moving object: each point lives `time` seconds of game time and fades out
// over its life. Points are recorded after the frame's movement (LateUpdate).
class TrailRenderer : public Component {
public:
    ~TrailRenderer() override;

    float time = 0.5f;               // seconds of game time a point stays
    float width = 0.2f;              // world units
    glm::vec4 color{1.0f};           // at the head; the alpha falls to 0 at the tail
    float minVertexDistance = 0.05f; // world units the object moves before a new point is kept
    bool emitting = true;            // false: no new points, the old ones still fade

    struct Point {
        glm::vec3 position;
        float birth; // game time the point was recorded
    };
    const std::deque<Point>& points() const { return trail; }
    // Forgets every point (a pooled object reappearing elsewhere must not streak across the lot).
    void Clear() { trail.clear(); }
    // The ribbon's points from the tail to the head with their colours at game time `now`.
    void Build(float now, std::vector<glm::vec3>& positions, std::vector<glm::vec4>& colors) const;

    // The trails to draw: enabled and on an active object.
    static const std::vector<TrailRenderer*>& Active() { return active; }

    // Records the position at game time `now`; the frame loop does this in LateUpdate.
    void Record(float now);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::deque<Point> trail;
    static inline std::vector<TrailRenderer*> active;
};

} // namespace engine
