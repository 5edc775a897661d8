#pragma once

namespace engine {

// How Euler-angle tweens turn: the short way round on each axis, or exactly to the angles asked for,
// so that a turn to -360 makes a full circle.
enum class RotateMode { Shortest, FullTurns };

// How a path tween follows its curve.
struct PathOptions {
    int resolution = 10;        // straight pieces per segment used to measure the curve
    bool faceAlongPath = false; // turn the transform to face where it is going
    float lookAhead = 0.0f;     // share of the path ahead to face; 0 faces along the curve itself
};

} // namespace engine
