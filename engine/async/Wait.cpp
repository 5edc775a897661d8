#include "engine/async/Wait.h"

#include "engine/async/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

WaitSpec WaitSpec::Seconds(double gameSeconds) {
    WaitSpec spec;
    spec.kind = Kind::GameTime;
    spec.untilTime = Scheduler::Current().time().timeAsDouble() + gameSeconds;
    return spec;
}

WaitSpec WaitSpec::RealSeconds(double realSeconds) {
    WaitSpec spec;
    spec.kind = Kind::RealTime;
    spec.untilTime = Scheduler::Current().time().unscaledTimeAsDouble() + realSeconds;
    return spec;
}

WaitSpec WaitSpec::Frames(int frames) {
    WaitSpec spec;
    spec.kind = Kind::Frames;
    spec.untilFrame = Scheduler::Current().time().frameCount() + (frames < 1 ? 1 : frames);
    return spec;
}

WaitSpec WaitSpec::Until(std::function<bool()> condition) {
    WaitSpec spec;
    spec.kind = Kind::Condition;
    spec.condition = std::move(condition);
    return spec;
}

WaitSpec WaitSpec::While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

WaitSpec WaitSpec::Yield(CustomYield& custom) {
    WaitSpec spec;
    spec.kind = Kind::Custom;
    spec.custom = &custom;
    return spec;
}

bool WaitSpec::IsOver() const {
    const Time& time = Scheduler::Current().time();
    switch (kind) {
    case Kind::Frames: return time.frameCount() >= untilFrame;
    // A small tolerance keeps float steps such as 60 x 1/60 s from missing a one-second wait.
    case Kind::GameTime: return time.timeAsDouble() + 1e-6 >= untilTime;
    case Kind::RealTime: return time.unscaledTimeAsDouble() + 1e-6 >= untilTime;
    case Kind::Condition: return !condition || condition();
    case Kind::Custom: return !custom || !custom->KeepWaiting();
    }
    return true;
}

} // namespace engine
