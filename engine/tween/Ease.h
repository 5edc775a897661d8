#pragma once

namespace engine {

// How a tween's progress maps to its value: In starts slowly, Out ends slowly, InOut does both.
// Back overshoots, Elastic springs, Bounce bounces at the slow end.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of a tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for progress t in [0, 1]: 0 at 0 and 1 at 1; Back and Elastic leave [0, 1] between.
float ApplyEase(Ease ease, float t);

} // namespace engine
