#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using TweenSequenceTest = TweenFixture;

// A linear move of x to `x` over `seconds`.
Tween& MoveX(TweenRunner& tweens, SceneObject& object, float x, float seconds) {
    return tweens.MoveLocalX(object, x, seconds).SetEase(Ease::Linear);
}

TEST_F(TweenSequenceTest, StepsPlayBackToBackAndHandOnTheRestOfTheFrame) {
    // Moves of 0.05 s around a 0.04 s wait against frames of 1/30 s: each link falls mid-frame.
    std::vector<std::string> calls;
    tweens.Sequence(object)
        .Append(MoveX(tweens, object, 30, 0.05f).OnComplete([&] { calls.push_back("first"); }))
        .AppendInterval(0.04f)
        .Append(MoveX(tweens, object, 0, 0.05f))
        .OnComplete([&] { calls.push_back("sequence"); });
    Frames(1);
    EXPECT_NEAR(object.LocalPosition().x, 20, 1e-3);
    Frames(1);  // the first move ends a third into this frame; two thirds go to the wait
    EXPECT_EQ(object.LocalPosition().x, 30);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    Frames(1);  // the wait ends 0.01 s before this frame does; the last move gets that
    EXPECT_NEAR(object.LocalPosition().x, 24, 1e-3);
    Frames(1);
    EXPECT_NEAR(object.LocalPosition().x, 4, 1e-3);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    Frames(1);
    EXPECT_EQ(object.LocalPosition().x, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "sequence"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, AChainLosesNoTimeWhereCallbackChainingLosesAFrameAtEachLink) {
    // Three 0.05 s moves: 0.15 s in all, which a sequence plays in 4.5 frames.
    SceneObject& chained = scene.CreateObject("chained");
    tweens.Sequence(object)
        .Append(MoveX(tweens, object, 10, 0.05f))
        .Append(MoveX(tweens, object, 20, 0.05f))
        .Append(MoveX(tweens, object, 30, 0.05f));
    MoveX(tweens, chained, 10, 0.05f).OnComplete([&] {
        MoveX(tweens, chained, 20, 0.05f).OnComplete([&] { MoveX(tweens, chained, 30, 0.05f); });
    });
    Frames(4);
    EXPECT_NEAR(object.LocalPosition().x, 10 * 4 / 1.5f, 1e-3);
    EXPECT_EQ(chained.LocalPosition().x, 20);  // a frame behind: its second link began late
    Frames(1);
    EXPECT_EQ(object.LocalPosition().x, 30);
    EXPECT_LT(chained.LocalPosition().x, 30);
}

TEST_F(TweenSequenceTest, ZeroLengthStepsAndAOneLongStepRunThroughEverything) {
    int completed = 0;
    tweens.Sequence(object)
        .Append(tweens.MoveLocalY(object, 5, 0))
        .AppendInterval(0)
        .Append(MoveX(tweens, object, 10, 0.1f).SetDelay(0.1f))
        .Append(tweens.ScaleLocal(object, 2.0f, 0.1f).SetLoops(2, LoopType::Yoyo))
        .OnComplete([&] { ++completed; });
    tweens.Update(0.35f);
    EXPECT_EQ(object.LocalPosition(), (Vec3{10, 5, 0}));
    EXPECT_NEAR(object.LocalScale().x, 1.75f, 1e-3);  // half-way back, eased out
    tweens.Update(0.05f);
    EXPECT_EQ(object.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSequenceTest, EachStepRecordsItsStartWhenItsTurnComes) {
    // Relative steps add up only if the second reads x after the first has ended.
    tweens.Sequence(object)
        .Append(MoveX(tweens, object, 10, 0.1f).SetRelative())
        .Append(MoveX(tweens, object, 10, 0.1f).SetRelative());
    Frames(6);
    EXPECT_EQ(object.LocalPosition().x, 20);
}

TEST_F(TweenSequenceTest, KillWithCompletionCompletesTheStepsLeftInOrder) {
    std::vector<std::string> calls;
    TweenHandle handle =
        tweens.Sequence(object)
            .Append(MoveX(tweens, object, 10, 1).OnComplete([&] { calls.push_back("a"); }))
            .AppendInterval(5)
            .Append(tweens.MoveLocalY(object, 7, 1).OnComplete([&] { calls.push_back("b"); }))
            .OnComplete([&] { calls.push_back("sequence"); })
            .Handle();
    Frames(2);
    tweens.KillTweensOf(object, true);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(object.LocalPosition(), (Vec3{10, 7, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "sequence"}));
}

TEST_F(TweenSequenceTest, KillWithoutCompletionStopsTheStepsLeft) {
    int completed = 0;
    Tween& second = tweens.MoveLocalY(object, 7, 0.1f).OnComplete([&] { ++completed; });
    TweenHandle secondHandle = second.Handle();
    TweenHandle handle =
        tweens.Sequence(object).Append(MoveX(tweens, object, 10, 0.1f)).Append(second).Handle();
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // a sequence counts once
    Frames(1);
    handle.Kill();
    EXPECT_FALSE(secondHandle.IsActive());
    secondHandle.Kill(true);  // a step of an ended sequence is over too
    Frames(10);
    EXPECT_EQ(object.LocalPosition().y, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, AStepKilledOrOfADestroyedObjectIsSkippedWithoutLosingTime) {
    SceneObject& doomed = scene.CreateObject("doomed");
    Tween& killed = MoveX(tweens, object, 50, 1);
    tweens.Sequence(object)
        .Append(killed)
        .Append(MoveX(tweens, doomed, 50, 1))
        .Append(MoveX(tweens, object, 30, 0.1f));
    killed.Handle().Kill();
    scene.Destroy(doomed);
    scene.FlushDestroyed();
    Frames(1);
    EXPECT_NEAR(object.LocalPosition().x, 10, 1e-3);
}

TEST_F(TweenSequenceTest, TheSequenceDiesWithItsOwnerAndTakesItsStepsAlong) {
    SceneObject& owner = scene.CreateObject("owner");
    int completed = 0;
    tweens.Sequence(owner)
        .Append(MoveX(tweens, object, 10, 0.1f))
        .Append(MoveX(tweens, object, 20, 0.1f).OnComplete([&] { ++completed; }));
    Frames(1);
    scene.Destroy(owner);
    Frames(10);
    EXPECT_NEAR(object.LocalPosition().x, 10.0f / 3, 1e-3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, StepsThatCannotBeTakenAreRefused) {
    SceneObject& other = scene.CreateObject("other");
    Tween& running = MoveX(tweens, other, 10, 1);
    Frames(1);
    TweenSequence& outer = tweens.Sequence(object);
    TweenSequence& inner = tweens.Sequence(object);
    Tween& fresh = MoveX(tweens, object, 10, 0.1f);
    int outerCompleted = 0;
    outer
        .Append(running)  // already stepped: it keeps running on its own
        .Append(outer)    // itself
        .Append(inner)    // a nested sequence is fine
        .OnComplete([&] { ++outerCompleted; });
    inner
        .Append(outer)  // would play inside itself
        .Append(fresh);
    outer.Append(fresh);  // already in a sequence
    Frames(3);
    EXPECT_EQ(object.LocalPosition().x, 10);
    EXPECT_EQ(outerCompleted, 1);
    EXPECT_NEAR(other.LocalPosition().x, 10 * 4 / 30.0f, 1e-3);
    EXPECT_TRUE(running.Handle().IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

}  // namespace
}  // namespace engine
