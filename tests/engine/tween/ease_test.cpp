/*
 * Checks the easing curves at their ends, outside their range and at sample points between. The
 * ends are compared exactly, the samples with a small tolerance.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

// Kept by hand: a new Ease value is covered by the endpoint test once it is added here.
constexpr std::array kAllEases = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
    Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InBack,     Ease::OutBack,   Ease::InOutBack,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        // Times outside 0 to 1 are held at the nearer end.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    }
}

// One point on a curve. For example, OutQuad at 0.2 is 1 - 0.8 * 0.8 = 0.36, and InBack at 0.5 is
// 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, so Back curves may leave the range 0 to 1.
struct Sample {
    Ease ease;
    float t;
    float expected;
};

// Reference values of the standard curves (Back with overshoot 1.70158, 1.70158 * 1.525 InOut).
constexpr Sample kSamples[] = {
    {Ease::Linear, 0.25f, 0.25f},          {Ease::Linear, 0.8f, 0.8f},
    {Ease::InSine, 0.5f, 0.2928932f},      {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},  {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},          {Ease::OutQuad, 0.2f, 0.36f},
    {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},        {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},   {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InBack, 0.5f, -0.0876975f},     {Ease::InBack, 0.9f, 0.5911720f},
    {Ease::OutBack, 0.5f, 1.0876975f},     {Ease::OutBack, 0.1f, 0.4088280f},
    {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
    {Ease::InOutBack, 0.5f, 0.5f},
};

TEST(Ease, CurvesMatchReferenceValues) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(s.ease) << " t " << s.t);
        // The expected values are rounded to seven decimals, so exact equality would be too
        // strict.
        EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
