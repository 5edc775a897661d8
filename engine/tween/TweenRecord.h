#pragma once

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenPlayback.h"
#include "engine/tween/TweenTarget.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// The buffers a path tween fills, handed from an ended path tween to the next one so that they keep
// their capacity whichever slot the next one takes.
struct PathBuffers {
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> curvePoints;
    CatmullRomPath path;
};

// One tween: its target, how the value moves from start to end, and its play state.
// The value at any moment is ease(start, end, progress) where progress comes from the timing.
struct TweenRecord {
    enum class Motion { Line, Jump, Path };

    TweenPlayback playback;
    TweenTarget target;
    Motion motion = Motion::Line;
    Ease ease = kDefaultEase;
    glm::vec4 requested{0.0f}; // end value as asked; an offset from the start when relative
    glm::vec4 from{0.0f};      // explicit start value, when hasFrom
    bool hasFrom = false;
    bool relative = false;
    RotateMode rotateMode = RotateMode::Shortest;
    float jumpPower = 0.0f; // world units of the highest point of each jump
    int jumpCount = 1;
    std::vector<glm::vec3> pathPoints; // waypoints after the start position (offsets when relative)
    PathOptions pathOptions;
    InlineFunction<void(int)> onWaypoint; // index into pathPoints when the mover reaches it
    int reachedWaypoint = -1;

    glm::vec4 start{0.0f}; // resolved by Begin
    glm::vec4 end{0.0f};
    CatmullRomPath path;
    std::vector<glm::vec3> curvePoints; // the start position, then the waypoints; kept for reuse

    // Takes the start value from the target (or `from`) and resolves the end value and the path.
    void Begin();
    // Writes the value at a progress (0..1, before easing) to the target.
    void Show(float progress);
    // The last waypoint passed at a progress (before easing), or -1 before the first.
    int WaypointAt(float progress) const;
    // Back to an unused slot; keeps the slot's place, its generation and the buffers.
    void Clear();
    // Moves the path buffers out (leaving none) or in (over empty ones).
    PathBuffers TakePathBuffers();
    void GivePathBuffers(PathBuffers&& buffers);
    bool HasPathBuffers() const { return pathPoints.capacity() > 0; }
};

} // namespace engine
