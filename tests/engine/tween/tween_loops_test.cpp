#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using TweenLoopsTest = TweenFixture;

// Linear moves of x from 0 to 10 over 0.1 s (three steps) with the given loops.
Tween& MoveX(TweenRunner& tweens, SceneObject& object, int loops, LoopType type) {
    return tweens.MoveLocalX(object, 10, 0.1f).SetEase(Ease::Linear).SetLoops(loops, type);
}

TEST_F(TweenLoopsTest, RestartLoopsJumpBackToTheStartAndCompleteOnceAfterTheLast) {
    int started = 0, completed = 0;
    MoveX(tweens, object, 2, LoopType::Restart).OnStart([&] { ++started; }).OnComplete([&] {
        ++completed;
    });
    Frames(3);
    EXPECT_EQ(object.LocalPosition().x, 10);  // the step that ends a loop shows its end
    Frames(1);                                // the second loop begins from the start value
    EXPECT_NEAR(object.LocalPosition().x, 10.0f / 3, 1e-3);
    Frames(2);
    EXPECT_EQ(object.LocalPosition().x, 10);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenLoopsTest, YoyoReturnsExactlyToTheStartAfterTwoLoops) {
    object.SetLocalPosition({0.3f, 0, 0});
    int completed = 0;
    MoveX(tweens, object, 2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(3);
    EXPECT_EQ(object.LocalPosition().x, 10);
    Frames(1);
    EXPECT_NEAR(object.LocalPosition().x, 0.3f + 9.7f * 2 / 3, 1e-3);  // on the way back
    Frames(2);
    EXPECT_EQ(object.LocalPosition().x, 0.3f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenLoopsTest, EndlessYoyoNeverCompletes) {
    int completed = 0;
    TweenHandle handle =
        MoveX(tweens, object, -1, LoopType::Yoyo).OnComplete([&] { ++completed; }).Handle();
    Frames(300);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_GE(object.LocalPosition().x, 0);
    EXPECT_LE(object.LocalPosition().x, 10);
    // Kill with completion jumps to the target but an endless tween still never completes.
    handle.Kill(true);
    EXPECT_EQ(object.LocalPosition().x, 10);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenLoopsTest, TimeLeftOverAtTheEndOfALoopCarriesIntoTheNext) {
    // Loops of 0.05 s: the second step ends a third of the way into the second loop.
    tweens.MoveLocalX(object, 90, 0.05f).SetEase(Ease::Linear).SetLoops(3);
    Frames(1);
    EXPECT_NEAR(object.LocalPosition().x, 60, 1e-3);
    Frames(1);
    EXPECT_NEAR(object.LocalPosition().x, 30, 1e-3);
    Frames(2);
    EXPECT_NEAR(object.LocalPosition().x, 60, 1e-3);  // the third loop began with the step after
    Frames(1);
    EXPECT_EQ(object.LocalPosition().x, 90);
}

TEST_F(TweenLoopsTest, OneLongStepRunsThroughSeveralLoops) {
    int completed = 0;
    MoveX(tweens, object, 3, LoopType::Yoyo).OnComplete([&] { ++completed; });
    tweens.Update(0.25f);
    EXPECT_NEAR(object.LocalPosition().x, 5, 1e-3);  // half-way back in the second loop
    tweens.Update(1);
    EXPECT_EQ(object.LocalPosition().x, 10);  // an odd number of yoyo loops ends on the target
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace engine
