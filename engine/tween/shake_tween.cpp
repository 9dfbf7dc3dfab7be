/*
 * Moves an object along a path of random offsets around its starting position. Begin draws the
 * whole path once, so every loop replays the same offsets, and ApplyProgress then finds the point
 * for a given progress through OffsetAt. Positions are written as start plus offset, so other
 * changes to the local position are overwritten at the next step.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Holds back easing curves that overshoot; fabs keeps the limits in order for a negative strength.
float ClampAxis(float v, float strength) {
    const float limit = std::fabs(strength);
    return std::clamp(v, -limit, limit);
}
}  // namespace

ShakeTween::ShakeTween(float duration, ShakeSettings settings, Random& random)
    : Tween(duration), settings_(settings), random_(random) {}

void ShakeTween::Begin(SceneObject& object) {
    start_ = object.LocalPosition();
    // 10 offsets per second over 0.5 s give 5 segments: four random points, faded by 1, 0.8, 0.6
    // and 0.4, then zero. The minimum of 2 leaves at least one random point.
    const int segments = std::max(2, static_cast<int>(std::lround(settings_.vibrato * Duration())));
    offsets_.clear();
    float angle = random_.Range(0.0f, 360.0f);
    for (int i = 0; i + 1 < segments; ++i) {
        const float fade = settings_.fadeOut ? 1 - static_cast<float>(i) / segments : 1;
        const float radians = angle * kPi / 180;
        const Vec3& s = settings_.strength;
        offsets_.push_back(Vec3{std::cos(radians) * s.x, std::sin(radians) * s.y,
                                random_.Range(-1.0f, 1.0f) * s.z} *
                           fade);
        // Swing back roughly the other way, turned by up to `randomness` degrees.
        angle += 180 + random_.Range(-settings_.randomness, settings_.randomness);
    }
    offsets_.push_back(Vec3{});
}

Vec3 ShakeTween::OffsetAt(float progress) const {
    const int count = static_cast<int>(offsets_.size());
    const float scaled = progress * count;
    // With 5 points, progress 0.5 scales to 2.5: halfway from point 1 to point 2. The min guards
    // against rounding up to `count` just below the end.
    const int segment = std::min(static_cast<int>(scaled), count - 1);
    const Vec3 from = segment == 0 ? Vec3{} : offsets_[segment - 1];
    const Vec3 v = Lerp(from, offsets_[segment], Evaluate(GetEase(), scaled - segment));
    const Vec3& s = settings_.strength;
    return {ClampAxis(v.x, s.x), ClampAxis(v.y, s.y), ClampAxis(v.z, s.z)};
}

void ShakeTween::ApplyProgress(SceneObject& object, float progress) {
    if (progress >= 1 || progress <= 0) {
        object.SetLocalPosition(start_);
    } else {
        object.SetLocalPosition(start_ + OffsetAt(progress));
    }
}

}  // namespace engine
