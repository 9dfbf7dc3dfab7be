#pragma once

#include <functional>

#include "engine/app/backend.h"
#include "engine/render/draw_list.h"

namespace engine {

// No window and no clock: every frame is a fixed step (1/30 s by default), so a run is
// deterministic. A test or a script feeds input and lifecycle events through `beforeFrame`,
// called at the start of each frame's poll with the number of the frame about to run. Nothing
// is rasterised; the last frame's draw list is kept so tests can see what would be drawn.
class HeadlessBackend : public Backend {
  public:
    // Without `keepDrawList` frames build no list at all (simulations that never look).
    explicit HeadlessBackend(float fixedStep = 1.0f / 30.0f, bool keepDrawList = true)
        : fixedStep_(fixedStep), keepDrawList_(keepDrawList) {}

    std::function<void(long frame, Input&, Lifecycle&)> beforeFrame;

    void Poll(Input& input, Lifecycle& lifecycle) override {
        if (beforeFrame)
            beforeFrame(frame_, input, lifecycle);
        ++frame_;
    }
    float FrameDelta(const FrameClock&) override { return fixedStep_; }
    bool FixedStep() const override { return true; }
    bool WantsDrawList() const override { return keepDrawList_; }
    void Draw(const render::DrawList& list) override { lastList_ = list; }

    // The list of the last drawn frame (empty before the first).
    const render::DrawList& LastDrawList() const { return lastList_; }

  private:
    float fixedStep_;
    bool keepDrawList_;
    long frame_ = 0;
    render::DrawList lastList_;
};

}  // namespace engine
