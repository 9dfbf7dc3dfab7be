#pragma once

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_runner.h"

namespace engine {

// A scene with a tween runner stepped at the game's fixed 1/30 s.
class TweenFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 30;

    // One frame as the app runs it: tweens, then the deferred destroys.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            tweens.Update(kStep);
            scene.FlushDestroyed();
        }
    }

    Scene scene;
    Random random{7};
    TweenRunner tweens{scene, random};
    SceneObject& object = scene.CreateObject("object");
};

}  // namespace engine
