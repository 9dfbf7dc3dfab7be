#pragma once

#include <functional>

#include "engine/app/backend.h"

namespace engine {

// No window and no clock: every frame is a fixed step (1/30 s by default), so a run is
// deterministic. A test or a script feeds input and lifecycle events through `beforeFrame`,
// called at the start of each frame's poll with the number of the frame about to run.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(float fixedStep = 1.0f / 30.0f) : fixedStep_(fixedStep) {}

    std::function<void(long frame, Input&, Lifecycle&)> beforeFrame;

    void Poll(Input& input, Lifecycle& lifecycle) override {
        if (beforeFrame)
            beforeFrame(frame_, input, lifecycle);
        ++frame_;
    }
    float FrameDelta(const FrameClock&) override { return fixedStep_; }
    void Draw(Scene&) override {}

  private:
    float fixedStep_;
    long frame_ = 0;
};

}  // namespace engine
