#pragma once

#include "engine/base/math.h"
#include "engine/render/draw_list.h"

namespace engine::render {

// Tells a backend when a frame would draw exactly the picture already on screen, so that it
// neither draws nor presents it (the screen keeps showing that picture). On the pause panel,
// the store or an idle board this is most frames; a frame costs a comparison of its list.
class RepeatedFrames {
  public:
    // True when `list` at `outputSize` pixels equals the last frame drawn and nothing has made
    // the shown picture stale since. Otherwise keeps a copy of `list` as the frame about to be
    // drawn and returns false.
    bool Repeats(const DrawList& list, Vec2 outputSize);
    // The shown picture no longer matches the last list drawn: a picture it uses was still
    // loading, the window was exposed, the output was reset. The next frame is drawn.
    void Invalidate() { valid_ = false; }

  private:
    DrawList last_;
    Vec2 outputSize_{};
    bool valid_ = false;
};

}  // namespace engine::render
