/*
 * Maps a tween's progress `t` to its eased value. Evaluate pins both ends to exactly 0 and 1, then
 * picks the curve; the power and back families are each derived from one "In" curve by mirroring
 * it. Back curves leave the range 0 to 1 on the way.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/base/math.h"

namespace engine {

namespace {

// With this value InBack dips to about -0.1, near t = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves its curve; the larger factor keeps the dip at about -0.1 after that.
constexpr float kBackInOut = kBack * 1.525f;

// The "In" curve of a power; Out and InOut are built from it by symmetry.
float InPower(float t, int power) {
    float v = 1;
    for (int i = 0; i < power; ++i)
        v *= t;
    return v;
}
float OutPower(float t, int power) {
    return 1 - InPower(1 - t, power);
}
// Cubic at 0.25 gives 0.5^3 / 2 = 0.0625, and at 0.75 the mirrored 0.9375.
float InOutPower(float t, int power) {
    return t < 0.5f ? InPower(2 * t, power) / 2 : 1 - InPower(2 - 2 * t, power) / 2;
}

float InBack(float t, float s) {
    return t * t * ((s + 1) * t - s);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0))
        return 0;  // also catches NaN
    if (t >= 1)
        return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InBack:
            return InBack(t, kBack);
        case Ease::OutBack:
            return 1 - InBack(1 - t, kBack);
        case Ease::InOutBack:
            return t < 0.5f ? InBack(2 * t, kBackInOut) / 2 : 1 - InBack(2 - 2 * t, kBackInOut) / 2;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
