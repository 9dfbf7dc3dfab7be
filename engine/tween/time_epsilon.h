#pragma once

namespace engine {

// Steps of a fixed frame time do not add up exactly in floats; a delay, loop or wait within
// this much of its end counts as ended, so a 0.5 s tween ends on the 15th step of 1/30 s.
inline constexpr float kTimeEpsilon = 1e-5f;

// Time of a step left after a span ends within it; rounding crumbs count as none.
inline float LeftoverTime(float time, float span) {
    const float left = time - span;
    return left < kTimeEpsilon ? 0 : left;
}

}  // namespace engine
