/*
 * Checks what the runner does with tweens whose object is inactive: its next update completes
 * them, with end values and callbacks, instead of pausing them. Activity counts at the moment of
 * an update, so the tests switch it between frames and look after the next one. A tween marked
 * KeepRunningWhileInactive takes its normal time instead. A sequence follows its owner's activity,
 * while a hidden object inside one step cuts short that step alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using TweenInactiveTest = TweenFixture;

TEST_F(TweenInactiveTest, HidingAnObjectMidTweenCompletesItsTweensAtOnce) {
    SceneObject& panel = scene.CreateObject("panel");
    SceneObject& card = panel.CreateChild("card");
    std::vector<std::string> calls;
    tweens.MoveLocalX(card, 100, 1).OnComplete([&] { calls.push_back("move"); });
    // Three frames are 0.1 s, so the 3 s delay is still running when the panel hides; completing
    // the tween has to fire its start callback too.
    tweens.ScaleLocal(card, 2.0f, 1).SetDelay(3).OnStart([&] { calls.push_back("scale start"); });
    TweenHandle pulse = tweens.RotateLocal(card, 90, 0.5f).SetLoops(-1, LoopType::Yoyo).Handle();
    Frames(3);
    panel.SetActive(false);  // the panel hides, its card with it
    Frames(1);
    EXPECT_EQ(card.LocalPosition().x, 100);
    EXPECT_EQ(card.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(card.LocalRotation(), 90);  // an endless tween ends on its target
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "scale start"}));
    // Shown again, the card stands where its animations ended, and nothing resumes.
    panel.SetActive(true);
    // Back at the origin, a leftover tween would show by pulling x away from 0.
    card.SetLocalPosition({});
    Frames(30);
    EXPECT_EQ(card.LocalPosition().x, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenInactiveTest, AnObjectHiddenAndShownBetweenTwoStepsKeepsItsTween) {
    tweens.MoveLocalX(object, 30, 1).SetEase(Ease::Linear);
    Frames(1);
    object.SetActive(false);
    object.SetActive(true);
    Frames(1);
    // 30 units in 1 s is 1 per step, so 2 means the tween was neither completed nor restarted.
    EXPECT_NEAR(object.LocalPosition().x, 2, 1e-3);
}

TEST_F(TweenInactiveTest, ATweenCreatedOnAHiddenObjectCompletesOnItsFirstStep) {
    object.SetActive(false);
    int completed = 0;
    tweens.MoveLocal(object, {4, 5, 6}, 10).OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(object.LocalPosition(), (Vec3{4, 5, 6}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenInactiveTest, ATimerThatKeepsRunningWhileInactiveTakesItsFullTime) {
    object.SetActive(false);
    int completed = 0;
    tweens.Value(object, 0, 1, 0.3f, [](float) {}).KeepRunningWhileInactive().OnComplete([&] {
        ++completed;
    });
    // 0.3 s is nine steps, so the eighth must still leave it running.
    Frames(8);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenInactiveTest, ASequenceOfAHiddenOwnerCompletesEveryStepLeftAndItself) {
    std::vector<std::string> calls;
    tweens.Sequence(object)
        .Append(tweens.MoveLocalX(object, 10, 0.1f).OnComplete([&] { calls.push_back("a"); }))
        .AppendInterval(1)
        .Append(tweens.MoveLocalY(object, 7, 0.1f).OnComplete([&] { calls.push_back("b"); }))
        .OnComplete([&] { calls.push_back("sequence"); });
    Frames(1);
    object.SetActive(false);
    Frames(1);
    // The 1 s interval is skipped as well, since one frame reaches the end.
    EXPECT_EQ(object.LocalPosition(), (Vec3{10, 7, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "sequence"}));
}

TEST_F(TweenInactiveTest, AHiddenStepIsCompletedAndTheSequenceGoesOnWithTheWholeFrame) {
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    tweens.Sequence(object)
        .Append(tweens.MoveLocalX(hidden, 10, 1))
        .Append(tweens.MoveLocalX(object, 30, 0.1f).SetEase(Ease::Linear));
    Frames(1);
    EXPECT_EQ(hidden.LocalPosition().x, 10);
    // The hidden step uses up no time: 1/30 s of a 0.1 s move to 30 is a third, hence 10.
    EXPECT_NEAR(object.LocalPosition().x, 10, 1e-3);
}

}  // namespace
}  // namespace engine
