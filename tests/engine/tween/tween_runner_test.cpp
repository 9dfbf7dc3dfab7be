/*
 * Tests single tweens on the runner: where each kind ends, how ease, delay, relative targets and
 * rotation mode shape the way there, and how value tweens and shakes behave. A tween is created
 * through the runner, set up by chained calls, then advanced by fixed steps of 1/30 s or by a
 * direct Update. Creating one changes nothing by itself; values move and callbacks fire during
 * updates. End values are compared exactly, values on the way with a small tolerance for float
 * rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using TweenRunnerTest = TweenFixture;

// One tween kind: how to start it on an object and how to check that it sits on its target.
struct KindCase {
    const char* name;
    // Returns the tween by reference so that the loop can chain its own OnComplete onto it. The
    // lambdas spell out the return type because a deduced one would be a copy.
    std::function<Tween&(TweenRunner&, SceneObject&)> start;
    std::function<void(const SceneObject&)> expectAtTarget;
};

TEST_F(TweenRunnerTest, EveryKindEndsExactlyOnItsTargetWhenItsTimeIsUp) {
    const std::vector<KindCase> cases = {
        {"move",
         [](TweenRunner& t, SceneObject& o) -> Tween& {
             return t.MoveLocal(o, {0.1f, 0.7f, 0.3f}, 0.5f);
         },
         [](const SceneObject& o) {
             EXPECT_EQ(o.LocalPosition(), (Vec3{0.1f, 0.7f, 0.3f}));
         }},
        {"move x",
         [](TweenRunner& t, SceneObject& o) -> Tween& { return t.MoveLocalX(o, 0.7f, 0.5f); },
         [](const SceneObject& o) {
             // y and z must keep their start values 5 and 6, as a single-axis move writes one
             // axis.
             EXPECT_EQ(o.LocalPosition(), (Vec3{0.7f, 5, 6}));
         }},
        {"move y",
         [](TweenRunner& t, SceneObject& o) -> Tween& { return t.MoveLocalY(o, 0.7f, 0.5f); },
         [](const SceneObject& o) {
             EXPECT_EQ(o.LocalPosition(), (Vec3{4, 0.7f, 6}));
         }},
        {"scale",
         [](TweenRunner& t, SceneObject& o) -> Tween& {
             return t.ScaleLocal(o, {1.3f, 0.1f, 1}, 0.5f);
         },
         [](const SceneObject& o) {
             EXPECT_EQ(o.LocalScale(), (Vec3{1.3f, 0.1f, 1}));
         }},
        {"uniform scale",
         [](TweenRunner& t, SceneObject& o) -> Tween& { return t.ScaleLocal(o, 1.5f, 0.5f); },
         [](const SceneObject& o) {
             EXPECT_EQ(o.LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
         }},
        {"rotation",
         [](TweenRunner& t, SceneObject& o) -> Tween& { return t.RotateLocal(o, 45.3f, 0.5f); },
         [](const SceneObject& o) { EXPECT_EQ(o.LocalRotation(), 45.3f); }},
        {"image colour",
         [](TweenRunner& t, SceneObject& o) -> Tween& {
             return t.ImageColor(o, {0.3f, 0.1f, 0.7f, 0.9f}, 0.5f);
         },
         [](const SceneObject& o) {
             EXPECT_EQ(o.GetComponent<Image>()->color, (Color{0.3f, 0.1f, 0.7f, 0.9f}));
         }},
        {"image alpha",
         [](TweenRunner& t, SceneObject& o) -> Tween& { return t.ImageAlpha(o, 0.3f, 0.5f); },
         [](const SceneObject& o) {
             // Just the alpha changes; red, green and blue stay as the loop set them.
             EXPECT_EQ(o.GetComponent<Image>()->color, (Color{0.2f, 0.4f, 0.6f, 0.3f}));
         }},
        {"text alpha keeps the label's colour",
         [](TweenRunner& t, SceneObject& o) -> Tween& { return t.TextAlpha(o, 0.3f, 0.5f); },
         [](const SceneObject& o) {
             EXPECT_EQ(o.GetComponent<TextLabel>()->color, (Color{0.5f, 0.6f, 0.7f, 0.3f}));
         }},
    };
    for (const KindCase& c : cases) {
        // Puts the kind's name into failure messages, since the cases share the same checks.
        SCOPED_TRACE(c.name);
        SceneObject& o = scene.CreateObject(c.name);
        // The start values are not zero and differ from the targets, so a tween that does nothing,
        // or resets a neighbouring component, is caught.
        o.SetLocalPosition({4, 5, 6});
        o.AddComponent<Image>().color = {0.2f, 0.4f, 0.6f, 1};
        // The label gets a different colour from the image, so an alpha tween that hits the wrong
        // component fails its check.
        o.AddComponent<TextLabel>().color = {0.5f, 0.6f, 0.7f, 1};
        int completed = 0;
        c.start(tweens, o).OnComplete([&] { ++completed; });
        // 0.5 s is 15 steps of 1/30 s.
        Frames(14);
        EXPECT_EQ(completed, 0);
        Frames(1);
        EXPECT_EQ(completed, 1);
        c.expectAtTarget(o);
        // Extra frames show that a finished tween neither reports again nor moves the value off
        // its target.
        Frames(3);
        EXPECT_EQ(completed, 1);
        c.expectAtTarget(o);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, ProgressFollowsTheEaseWithOutQuadByDefault) {
    SceneObject& linear = scene.CreateObject("linear");
    tweens.MoveLocalX(object, 100, 1);
    tweens.MoveLocalX(linear, 100, 1).SetEase(Ease::Linear);
    Frames(15);
    // Half-way through, out-quad gives 1 - (1 - 0.5)^2 = 0.75, so 75 against 50 for the linear
    // move.
    EXPECT_NEAR(object.LocalPosition().x, 75, 1e-3);
    EXPECT_NEAR(linear.LocalPosition().x, 50, 1e-3);
}

TEST_F(TweenRunnerTest, StartValueIsTakenWhenTheDelayEnds) {
    int started = 0;
    tweens.MoveLocalX(object, 100, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear).OnStart([&] {
        ++started;
    });
    // The 0.1 s delay is three steps, so after two the tween has not started and has not read its
    // start value.
    Frames(2);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(object.LocalPosition().x, 0);
    object.SetLocalPosition({40, 0, 0});  // moved by someone else during the delay
    Frames(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(object.LocalPosition().x, 40);
    Frames(3);  // half of the 0.2 s
    // The move runs from the 40 read at the start, not from the 0 at creation: 40 + (100 - 40) / 2
    // = 70.
    EXPECT_NEAR(object.LocalPosition().x, 70, 1e-3);
    Frames(10);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(object.LocalPosition().x, 100);
}

TEST_F(TweenRunnerTest, TimeLeftOverFromTheDelayCarriesIntoTheTween) {
    // The delay ends half-way through the second step; the other half moves the tween on.
    tweens.MoveLocalX(object, 100, 0.1f).SetDelay(0.05f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(object.LocalPosition().x, 0);
    Frames(1);
    // Two steps are 0.0667 s; less the 0.05 s delay that leaves 0.0167 s, a sixth of the 0.1 s
    // move.
    EXPECT_NEAR(object.LocalPosition().x, 100.0f / 6, 1e-3);
}

TEST_F(TweenRunnerTest, ZeroDurationTweenCompletesAtTheNextUpdateNotBefore) {
    int completed = 0;
    tweens.MoveLocal(object, {3, 4, 0}, 0).OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(object.LocalPosition(), (Vec3{}));
    // A step of no time is enough, so the zero duration must not lead to a division by zero.
    tweens.Update(0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(object.LocalPosition(), (Vec3{3, 4, 0}));
}

TEST_F(TweenRunnerTest, RotationTakesTheShortWayUnlessAFullTurnIsAsked) {
    SceneObject& spinner = scene.CreateObject("spinner");
    object.SetLocalRotation(350);
    tweens.RotateLocal(object, 10, 1).SetEase(Ease::Linear);
    tweens.RotateLocal(spinner, 360, 1, RotateMode::FullTurn).SetEase(Ease::Linear);
    Frames(15);
    // From 350 to 10 the short way is +20 degrees, which passes 360 half-way; the long way would
    // be at 180 there.
    EXPECT_NEAR(object.LocalRotation(), 360, 1e-3);
    EXPECT_NEAR(spinner.LocalRotation(), 180, 1e-3);
    Frames(15);
    // The end is the 10 that was asked for, not the equal angle 370, and a full turn likewise
    // stays 360 instead of wrapping to 0.
    EXPECT_EQ(object.LocalRotation(), 10);
    EXPECT_EQ(spinner.LocalRotation(), 360);
}

TEST_F(TweenRunnerTest, RelativeTargetIsAnOffsetFromTheStart) {
    object.SetLocalPosition({10, 20, 0});
    tweens.MoveLocal(object, {5, -5, 0}, 0.1f).SetRelative().SetDelay(0.1f);
    // Moved during the delay, so the offset must be added to this position: {30 + 5, 20 - 5} =
    // {35, 15}. Resolved at creation, the target would have been {15, 15}.
    object.SetLocalPosition({30, 20, 0});
    Frames(6);
    EXPECT_EQ(object.LocalPosition(), (Vec3{35, 15, 0}));
}

TEST_F(TweenRunnerTest, ValueTweenFeedsEveryStepToTheSetterAndEndsOnTheTarget) {
    std::vector<float> seen;
    tweens.Value(object, 100, 250, 0.1f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Frames(5);
    // Five frames give three calls: the setter is not fed the start value 100, nor called again
    // once the tween has ended.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 150, 1e-3);
    EXPECT_NEAR(seen[1], 200, 1e-3);
    EXPECT_EQ(seen[2], 250);
}

TEST_F(TweenRunnerTest, TweensOfInactiveObjectsStillComplete) {
    object.SetActive(false);
    int completed = 0;
    // The target is the origin, where the object already stands, so the completion count is what
    // this test rests on.
    tweens.MoveLocal(object, {}, 0.2f).OnComplete([&] { ++completed; });
    Frames(6);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenRunnerTest, ShakeStaysWithinItsStrengthAndEndsExactlyWhereItStarted) {
    const Vec3 rest{12.5f, -40.25f, 0};
    const Vec3 strength{20, 10, 0};
    object.SetLocalPosition(rest);
    int completed = 0;
    tweens.ShakePosition(object, 0.5f, strength).OnComplete([&] { ++completed; });
    float largest = 0;
    // Stops one step short of the 15 that make up 0.5 s, so each sample is taken while the shake
    // still runs.
    for (int frame = 0; frame < 14; ++frame) {
        Frames(1);
        const Vec3 offset = object.LocalPosition() - rest;
        // The slack covers rounding from adding the offset to the rest position and subtracting it
        // again.
        EXPECT_LE(std::fabs(offset.x), strength.x + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), strength.y + 1e-4f);
        // Zero strength on an axis must leave that axis exactly alone.
        EXPECT_EQ(offset.z, 0);
        // Sums both axes so that a frame with little movement on one of them still counts.
        largest = std::fmax(largest, std::fabs(offset.x) + std::fabs(offset.y));
    }
    EXPECT_GT(largest, 4.0f);  // it visibly shakes
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(object.LocalPosition(), rest);
}

TEST_F(TweenRunnerTest, ShakeIsTheSameForTheSameSeed) {
    // Each call builds its own scene, generator and runner. With the fixture's shared generator
    // the second path would begin further along the random sequence and differ even for equal
    // seeds.
    auto path = [](uint64_t seed) {
        Scene s;
        Random r(seed);
        TweenRunner t(s, r);
        SceneObject& o = s.CreateObject("o");
        t.ShakePosition(o, 0.3f, {10, 10, 0});
        std::vector<float> xs;
        // 0.3 s is nine steps, so the whole shake is compared.
        for (int i = 0; i < 9; ++i) {
            t.Update(kStep);
            xs.push_back(o.LocalPosition().x);
        }
        return xs;
    };
    EXPECT_EQ(path(3), path(3));
    EXPECT_NE(path(3), path(4));
}

}  // namespace
}  // namespace engine
