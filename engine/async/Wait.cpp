#include "engine/async/Wait.h"

#include "engine/async/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr double kTolerance = 1e-6; // seconds

WaitSpec Begin(WaitSpec::Kind kind) {
    WaitSpec spec;
    spec.kind = kind;
    spec.fromFrame = Scheduler::Current().time().frameCount();
    return spec;
}
} // namespace

WaitSpec WaitSpec::Seconds(float gameSeconds) {
    WaitSpec spec = Begin(Kind::GameTime);
    spec.fromTime = Scheduler::Current().time().timeAsDouble();
    spec.seconds = gameSeconds;
    return spec;
}

WaitSpec WaitSpec::RealSeconds(float realSeconds) {
    WaitSpec spec = Begin(Kind::RealTime);
    spec.fromTime = Scheduler::Current().time().unscaledTimeAsDouble();
    spec.seconds = realSeconds;
    return spec;
}

WaitSpec WaitSpec::Frames(int frames) {
    WaitSpec spec = Begin(Kind::Frames);
    spec.untilFrame = Scheduler::Current().time().frameCount() + (frames < 1 ? 1 : frames);
    return spec;
}

WaitSpec WaitSpec::Until(std::function<bool()> condition) {
    WaitSpec spec = Begin(Kind::Condition);
    spec.condition = std::move(condition);
    return spec;
}

WaitSpec WaitSpec::While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

WaitSpec WaitSpec::Yield(CustomYield& custom) {
    WaitSpec spec = Begin(Kind::Custom);
    spec.custom = &custom;
    return spec;
}

bool WaitSpec::IsOver() const {
    const Time& time = Scheduler::Current().time();
    if (time.frameCount() <= fromFrame) {
        return false;
    }
    switch (kind) {
    case Kind::Frames:
        return time.frameCount() >= untilFrame;
    // The time passed since the start, not the float clock: the float's rounding grows with the clock, and
    // would end the same wait a frame sooner or later as the game has run longer (a level played again). The
    // tolerance keeps a wait of whole frames from lasting one more by a rounding.
    case Kind::GameTime:
        return time.timeAsDouble() - fromTime + kTolerance >= seconds;
    case Kind::RealTime:
        return time.unscaledTimeAsDouble() - fromTime + kTolerance >= seconds;
    case Kind::Condition:
        return !condition || condition();
    case Kind::Custom:
        return !custom || !custom->KeepWaiting();
    }
    return true;
}

} // namespace engine
