#pragma once

namespace engine {

class Input;
class Lifecycle;
class FrameClock;

namespace render {
struct DrawList;
}

// What the frame loop needs from a platform: events in, time, and drawing out.
class Backend {
  public:
    virtual ~Backend() = default;
    // Queues this frame's input events and reports lifecycle events.
    virtual void Poll(Input& input, Lifecycle& lifecycle) = 0;
    // The time step of the frame that starts now; may wait to hold the display's rate.
    virtual float FrameDelta(const FrameClock& clock) = 0;
    // True when FrameDelta is the same fixed step every frame (no real clock): the frame loop
    // then runs one simulation step of that length per frame. Otherwise it steps the
    // simulation in fixed steps of the target frame rate and carries the remainder over.
    virtual bool FixedStep() const { return false; }
    // False while nothing would be drawn (a minimised window): the frame then builds no list.
    virtual bool WantsDrawList() const { return true; }
    // Rasterises this frame's list; the picture becomes visible at Present, after end-of-frame
    // work (screen capture reads the drawn frame in between).
    virtual void Draw(const render::DrawList& list) = 0;
    virtual void Present() {}
};

}  // namespace engine
