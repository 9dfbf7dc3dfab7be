#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"

namespace engine {

struct ShakeSettings {
    Vec3 strength;          // largest offset per axis, in local units
    int vibrato = 10;       // offsets per second
    float randomness = 90;  // degrees each new direction may turn from the opposite of the last
    bool fadeOut = true;    // offsets shrink towards the end
};

// Shakes the local position around where it stood when the shake started: a path through
// random offsets, each segment eased with the tween's ease, ending exactly at the start.
class ShakeTween final : public Tween {
  public:
    ShakeTween(float duration, ShakeSettings settings, Random& random);

  private:
    void Begin(SceneObject& object) override;
    void ApplyProgress(SceneObject& object, float progress) override;
    Vec3 OffsetAt(float progress) const;

    ShakeSettings settings_;
    Random& random_;
    Vec3 start_{};
    std::vector<Vec3> offsets_;  // the path's points after the start; the last one is zero
};

}  // namespace engine
