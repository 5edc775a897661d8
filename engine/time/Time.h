#pragma once

#include <cstdint>

namespace engine {

// The game's clocks for the current frame. Only the frame loop advances them; the game reads them.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;         // seconds of game time per fixed step
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f; // a long stall advances the game by at most this

    // Seconds of game time since start (scaled by the time scale).
    float time() const { return static_cast<float>(gameTime); }
    double timeAsDouble() const { return gameTime; }
    // Seconds of game time this frame took.
    float deltaTime() const { return gameDelta; }
    // Seconds of real time since start, unaffected by the time scale.
    float unscaledTime() const { return static_cast<float>(realTime); }
    double unscaledTimeAsDouble() const { return realTime; }
    // Seconds of real time this frame took.
    float unscaledDeltaTime() const { return realDelta; }
    // Factor from real to game time; 0 pauses game time.
    float timeScale() const { return scale; }
    void SetTimeScale(float value) { scale = value < 0.0f ? 0.0f : value; }
    // Frames started since start; the first frame is 1.
    int64_t frameCount() const { return frames; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    // Game time at the current fixed step.
    float fixedTime() const { return static_cast<float>(fixedClock); }

    // Starts a frame that took realSeconds of real time.
    void BeginFrame(float realSeconds);
    // The frame just begun pauses the game: it takes no game time (its real time stays counted).
    void HoldGameTime();
    // Takes one fixed step from the accumulated game time; false when less than a step is left.
    bool TakeFixedStep();

private:
    double gameTime = 0.0;
    double realTime = 0.0;
    double fixedClock = 0.0;
    double fixedAccumulator = 0.0;
    double gameTimeBefore = 0.0; // at the start of the frame, for a frame that holds game time
    double fixedAccumulatorBefore = 0.0;
    float gameDelta = 0.0f;
    float realDelta = 0.0f;
    float scale = 1.0f;
    int64_t frames = 0;
};

} // namespace engine
