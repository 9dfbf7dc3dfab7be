/*
 * Covers how tweens end other than by running out: killed through a handle or by object, dropped
 * with a destroyed object, or changed by callbacks in the middle of an update. A kill leaves
 * values where they are unless completion is asked for, which applies the end value and fires the
 * callbacks. Destroying an object ends its tweens at once, although its memory lasts until
 * FlushDestroyed. Tests that read a destroyed object therefore call Update and FlushDestroyed
 * themselves, as Frames would flush before the check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using TweenLifetimeTest = TweenFixture;

TEST_F(TweenLifetimeTest, KillWithoutCompletionLeavesTheValueWhereItIs) {
    int completed = 0;
    TweenHandle handle = tweens.MoveLocalX(object, 100, 1)
                             .SetEase(Ease::Linear)
                             .OnComplete([&] { ++completed; })
                             .Handle();
    Frames(3);
    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
    Frames(30);
    // Three steps are 0.1 s of a linear 1 s move to 100, hence 10; the 30 frames after the kill
    // add nothing.
    EXPECT_NEAR(object.LocalPosition().x, 10, 1e-3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, KillWithCompletionOfADelayedTweenStartsAndCompletesIt) {
    int started = 0, completed = 0;
    tweens.MoveLocalX(object, 100, 1).SetDelay(5).OnStart([&] { ++started; }).OnComplete([&] {
        ++completed;
    });
    tweens.ScaleLocal(object, 2.0f, 1).SetLoops(2, LoopType::Yoyo);
    Frames(1);
    tweens.KillTweensOf(object, true);
    EXPECT_EQ(object.LocalPosition().x, 100);
    EXPECT_EQ(object.LocalScale(), (Vec3{1, 1, 1}));  // a two-loop yoyo ends at its start
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    // Two more seconds would be enough for a surviving tween to complete a second time.
    Frames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, KillingAnObjectsTweensLeavesOtherObjectsAlone) {
    SceneObject& other = scene.CreateObject("other");
    tweens.MoveLocalX(object, 100, 1);
    tweens.MoveLocalX(other, 100, 1);
    tweens.KillTweensOf(object);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Frames(30);
    EXPECT_EQ(object.LocalPosition().x, 0);
    EXPECT_EQ(other.LocalPosition().x, 100);
}

TEST_F(TweenLifetimeTest, HandleStaysSafeAfterTheTweenEnded) {
    int completed = 0;
    TweenHandle handle =
        tweens.MoveLocalX(object, 1, 0.1f).OnComplete([&] { ++completed; }).Handle();
    EXPECT_TRUE(handle.IsActive());
    Frames(5);
    EXPECT_FALSE(handle.IsActive());
    // Completion was already reported by the third step, so this late kill must not count it
    // again.
    handle.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(TweenHandle{}.IsActive());
    // A handle that was not given a tween is inactive, and killing it does nothing.
    TweenHandle{}.Kill(true);
}

TEST_F(TweenLifetimeTest, TweenOfADestroyedObjectIsDroppedWithoutTouchingIt) {
    int started = 0, completed = 0;
    TweenHandle handle = tweens.MoveLocalX(object, 100, 0.1f)
                             .OnStart([&] { ++started; })
                             .OnComplete([&] { ++completed; })
                             .Handle();
    scene.Destroy(object);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    tweens.Update(kStep);
    EXPECT_EQ(object.LocalPosition().x, 0);  // still in memory until the end of the frame
    scene.FlushDestroyed();
    Frames(10);
    // The object is gone by now, so the handle has to know its tween ended without reaching for
    // the target.
    handle.Kill(true);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenLifetimeTest, TweenStartedOnAnObjectAlreadyDestroyedNeverRuns) {
    SceneObject& child = object.CreateChild("child");
    scene.Destroy(object);
    int completed = 0;
    // Destroying the parent covers the child too. With zero duration the tween would finish in the
    // very next update if it were accepted, so one update is enough to tell.
    TweenHandle handle =
        tweens.MoveLocal(child, {1, 1, 1}, 0).OnComplete([&] { ++completed; }).Handle();
    EXPECT_FALSE(handle.IsActive());
    tweens.Update(kStep);
    EXPECT_EQ(child.LocalPosition(), (Vec3{}));
    EXPECT_EQ(completed, 0);
    scene.FlushDestroyed();
}

TEST_F(TweenLifetimeTest, TweenCreatedByACallbackIsFirstAdvancedByTheNextUpdate) {
    SceneObject& second = scene.CreateObject("second");
    tweens.MoveLocalX(object, 1, 0.1f).OnComplete([&] {
        tweens.MoveLocalX(second, 30, 1).SetEase(Ease::Linear);
    });
    // The first move ends in the third update, which also creates the second tween. That tween
    // gets no share of the same update; its first step then moves it 30 / 30 = 1.
    Frames(3);
    EXPECT_EQ(second.LocalPosition().x, 0);
    Frames(1);
    EXPECT_NEAR(second.LocalPosition().x, 1, 1e-3);
}

TEST_F(TweenLifetimeTest, CallbacksMayKillCreateAndDestroyDuringUpdate) {
    SceneObject& victim = scene.CreateObject("victim");
    SceneObject& doomed = scene.CreateObject("doomed");
    // Kept by value because the reference to the object is no longer usable after the flush.
    const uint64_t doomedId = doomed.Id();
    int victimCompleted = 0, doomedCompleted = 0, replacementCompleted = 0;

    // Completes first and, from its callback: kills the victim's later tween, starts a new tween
    // on its own object and kills the rest of that object's old tweens, and destroys an object.
    tweens.MoveLocalX(object, 1, 0.1f).OnComplete([&] {
        tweens.KillTweensOf(victim);
        // Must come before the new MoveLocalY, or it would kill that one as well. The tween whose
        // callback is running belongs to this object too.
        tweens.KillTweensOf(object);
        tweens.MoveLocalY(object, 5, 0.1f).OnComplete([&] { ++replacementCompleted; });
        scene.Destroy(doomed);
    });
    tweens.MoveLocalX(object, 50, 1);  // killed by the callback above
    tweens.MoveLocalX(victim, 50, 1).OnComplete([&] { ++victimCompleted; });
    tweens.MoveLocalX(doomed, 50, 1).OnComplete([&] { ++doomedCompleted; });
    // Kills itself at its start, so it never applies a value.
    SceneObject& selfKiller = scene.CreateObject("self killer");
    // Declared first so the lambda can capture it; the start callback runs during an update, after
    // the assignment below has filled it.
    TweenHandle self;
    self = tweens.MoveLocalX(selfKiller, 50, 1).OnStart([&] { self.Kill(); }).Handle();

    Frames(3);
    // The victim has moved for two or three steps by now, so its position is recorded rather than
    // worked out; what counts is that it stays put.
    const float victimX = victim.LocalPosition().x;
    Frames(30);
    EXPECT_EQ(victim.LocalPosition().x, victimX);
    // x is 1 because the move to 50 was killed before it could write over the finished one.
    EXPECT_EQ(object.LocalPosition(), (Vec3{1, 5, 0}));
    EXPECT_EQ(selfKiller.LocalPosition().x, 0);
    EXPECT_EQ(victimCompleted, 0);
    EXPECT_EQ(doomedCompleted, 0);
    EXPECT_EQ(replacementCompleted, 1);
    EXPECT_EQ(scene.FindById(doomedId), nullptr);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, CompletionMayDestroyItsOwnObject) {
    std::vector<int> order;
    tweens.MoveLocalX(object, 1, 0.1f).OnComplete([&] {
        order.push_back(1);
        scene.Destroy(object);
    });
    tweens.MoveLocalX(object, 1, 0.1f).OnComplete([&] { order.push_back(2); });
    Frames(5);
    // Both moves end in the same update, but the first callback destroys the object, so the second
    // tween is dropped before it can report.
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
