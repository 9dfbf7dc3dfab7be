#pragma once

namespace engine {

// The standard easing curves. "In" accelerates from rest, "Out" decelerates into the end,
// "InOut" does both; Back curves overshoot a little past their ends.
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
    InBack,
    OutBack,
    InOutBack,
};

// The curve's value at normalised time t (clamped to [0, 1]); exactly 0 at t = 0 and 1 at t = 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
