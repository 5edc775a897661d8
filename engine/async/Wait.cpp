#include "engine/async/Wait.h"

#include "engine/async/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
WaitSpec Begin(WaitSpec::Kind kind) {
    WaitSpec spec;
    spec.kind = kind;
    spec.fromFrame = Scheduler::Current().time().frameCount();
    return spec;
}
} // namespace

WaitSpec WaitSpec::Seconds(float gameSeconds) {
    WaitSpec spec = Begin(Kind::GameTime);
    spec.untilTime = Scheduler::Current().time().time() + gameSeconds;
    return spec;
}

WaitSpec WaitSpec::RealSeconds(float realSeconds) {
    WaitSpec spec = Begin(Kind::RealTime);
    spec.untilTime = Scheduler::Current().time().unscaledTime() + realSeconds;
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
    // The clock as the game reads it: the float a component sees is the float the wait compares with.
    case Kind::GameTime:
        return !(time.time() < untilTime);
    case Kind::RealTime:
        return !(time.unscaledTime() < untilTime);
    case Kind::Condition:
        return !condition || condition();
    case Kind::Custom:
        return !custom || !custom->KeepWaiting();
    }
    return true;
}

} // namespace engine
