/*
 * Turns a tween's progress into a value written to its target. Begin has to run first: it fixes
 * start and end and, for a path, builds the curve that Show and WaypointAt then sample. Show works
 * from those stored values and adds nothing up between calls, so progress may jump or run
 * backwards. Clear and the two buffer methods prepare a record and its vectors for another tween.
 */
#include "engine/tween/TweenRecord.h"

#include "engine/scene/Transform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The same angle, in (-180, 180].
float WrapTo180(float degrees) {
    // fmod keeps the sign of its input, so zero and negative results move up a turn: 270 gives 90,
    // then -90; -180 gives 0, then 360, then 180.
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped <= 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped - 180.0f;
}

float JumpHeight(float eased, int jumps) {
    // Clamping keeps the height at 0 when an ease overshoots. With 2 jumps, 0.25 eased is 0.5
    // along, the top of the first jump.
    const float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(std::max(jumps, 1));
    const float within = along >= static_cast<float>(std::max(jumps, 1)) ? 0.0f : along - std::floor(along);
    return 4.0f * within * (1.0f - within); // a parabola: 0 at take-off and landing, 1 half way
}

} // namespace

void TweenRecord::Begin() {
    start = hasFrom ? from : target.Read();
    end = relative ? start + requested : requested;
    if (target.IsRotation() && !relative && rotateMode == RotateMode::Shortest) {
        for (int axis = 0; axis < 3; ++axis) {
            // The end may leave the usual range: from 350 to 10 the difference -340 wraps to 20,
            // so the end is 370.
            end[axis] = start[axis] + WrapTo180(end[axis] - start[axis]);
        }
    }
    if (motion == Motion::Path) {
        curvePoints.reserve(CatmullRomPath::kReservedPoints + 1);
        curvePoints.clear();
        curvePoints.push_back(glm::vec3(start));
        for (const glm::vec3& point : pathPoints) {
            curvePoints.push_back(relative ? glm::vec3(start) + point : point);
        }
        path.Build(curvePoints, pathOptions.resolution);
    }
}

void TweenRecord::Show(float progress) {
    const float eased = ApplyEase(ease, progress);
    // Weighted this way the value is exactly the start at 0 and exactly the end at 1.
    const glm::vec4 line = start * (1.0f - eased) + end * eased;
    switch (motion) {
    case Motion::Line:
        target.Write(line);
        return;
    case Motion::Jump: {
        glm::vec4 value = line;
        value.y += jumpPower * JumpHeight(eased, jumpCount);
        target.Write(value);
        return;
    }
    case Motion::Path: {
        const CatmullRomPath::Sample sample = path.SampleAt(eased);
        target.Write(glm::vec4(sample.point, 0.0f));
        Transform* transform = target.transform();
        if (!pathOptions.faceAlongPath || !transform) {
            return;
        }
        const glm::vec3 direction =
            pathOptions.lookAhead > 0.0f
                ? path.PointAt(std::min(eased + pathOptions.lookAhead, 1.0f)) - sample.point
                : sample.direction;
        transform->LookAlong(direction);
        return;
    }
    }
}

int TweenRecord::WaypointAt(float progress) const {
    const float eased = ApplyEase(ease, progress);
    int reached = -1;
    // Waypoint i is the curve's point i + 1; the curve's point 0 is where the mover started.
    for (size_t i = 0; i < pathPoints.size(); ++i) {
        // Fractions rise along the curve, so the first one not reached ends the search; the small
        // tolerance absorbs rounding. Before the first waypoint the result stays -1.
        if (path.PointFraction(i + 1) > eased + 1e-5f) {
            break;
        }
        reached = static_cast<int>(i);
    }
    return reached;
}

void TweenRecord::Clear() {
    // The slot's identity outlives the reset, since handles are matched against index and
    // generation.
    const uint32_t index = playback.index;
    const uint32_t generation = playback.generation;
    playback = TweenPlayback{};
    playback.index = index;
    playback.generation = generation;
    target = TweenTarget{};
    motion = Motion::Line;
    ease = kDefaultEase;
    requested = from = start = end = glm::vec4(0.0f);
    hasFrom = relative = false;
    rotateMode = RotateMode::Shortest;
    jumpPower = 0.0f;
    jumpCount = 1;
    pathPoints.clear();
    pathOptions = PathOptions{};
    onWaypoint = nullptr;
    reachedWaypoint = -1;
}

PathBuffers TweenRecord::TakePathBuffers() {
    PathBuffers buffers{std::move(pathPoints), std::move(curvePoints), std::move(path)};
    // A moved-from vector has unspecified contents, so each member is set to empty explicitly.
    pathPoints = {};
    curvePoints = {};
    path = {};
    return buffers;
}

// Replaces the waypoints already held, so new ones must be added afterwards.
void TweenRecord::GivePathBuffers(PathBuffers&& buffers) {
    pathPoints = std::move(buffers.points);
    curvePoints = std::move(buffers.curvePoints);
    path = std::move(buffers.path);
}

} // namespace engine
