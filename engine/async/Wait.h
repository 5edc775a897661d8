#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

// A wait object a routine can wait on; the scheduler asks it once per frame until it says stop.
class CustomYield {
public:
    virtual ~CustomYield() = default;
    // True while the routine should keep waiting.
    virtual bool KeepWaiting() = 0;
};

// The one waiting primitive: what a suspended routine or task waits for. Every way the game waits (the
// awaiters below, the Tasks:: delays, BetterWaitForSeconds, Run::After) ends in one of these. Tested once
// per frame, after Update, from the frame after the one in which the wait began: every wait lasts into a
// later frame, even one that is already over.
struct WaitSpec {
    enum class Kind { Frames, GameTime, RealTime, Condition, Custom };
    Kind kind = Kind::Frames;
    int64_t untilFrame = 0;          // Frames: resume at this frame count or later
    double fromTime = 0.0;           // GameTime / RealTime: seconds on the clock when the wait began
    float seconds = 0.0f;            // GameTime / RealTime: resume once this much of the clock has passed
    std::function<bool()> condition; // Condition: resume once it returns true
    CustomYield* custom = nullptr;   // Custom: resume once it stops asking to wait
    int64_t fromFrame = 0;           // the frame in which the wait began

    // Wait specs measured from the current frame and clocks. Seconds are measured from the wait's start,
    // so a wait ends after as many frames whatever the clock read when it began.
    static WaitSpec Seconds(float gameSeconds);
    static WaitSpec RealSeconds(float realSeconds);
    static WaitSpec Frames(int frames);
    static WaitSpec Until(std::function<bool()> condition);
    static WaitSpec While(std::function<bool()> condition);
    static WaitSpec Yield(CustomYield& custom);

    // True when the wait is over at the current frame.
    bool IsOver() const;
    // GameTime / RealTime: seconds on the clock at which the wait is over.
    double EndTime() const { return fromTime + seconds; }
};

// Awaitable for any of the wait specs above; works inside routines and frame-loop tasks alike.
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
        handle.promise().SuspendOn(handle, std::move(spec));
    }
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds(1.5f): seconds of game time (scaled).
inline WaitAwaiter WaitForSeconds(float seconds) {
    return {WaitSpec::Seconds(seconds)};
}
// co_await WaitForSecondsRealtime(1.5f): seconds of real time, unaffected by the time scale.
inline WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {WaitSpec::RealSeconds(seconds)};
}
// co_await NextFrame(): resumes in the next frame.
inline WaitAwaiter NextFrame() {
    return {WaitSpec::Frames(1)};
}
// co_await WaitFrames(n): resumes n frames later.
inline WaitAwaiter WaitFrames(int frames) {
    return {WaitSpec::Frames(frames)};
}
// co_await WaitUntil(pred): resumes in the first later frame in which pred() holds.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitSpec::Until(std::move(condition))};
}
// co_await WaitWhile(pred): resumes in the first later frame in which pred() does not hold.
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitSpec::While(std::move(condition))};
}
// co_await Wait(customYield): resumes once customYield.KeepWaiting() returns false.
inline WaitAwaiter Wait(CustomYield& custom) {
    return {WaitSpec::Yield(custom)};
}

} // namespace engine
