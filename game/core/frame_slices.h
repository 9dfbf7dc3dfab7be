#pragma once

#include "engine/app/context.h"
#include "engine/app/frame_clock.h"

namespace engine {
class WorkThread;
}

// Long work (a search) runs on the app's worker thread where there is one; where there is none
// (the page), it goes in slices of frames: one slice each displayed frame, however many steps
// the frame runs to catch up.
class FrameSlices {
  public:
    // The app's worker thread, or null.
    static engine::WorkThread* Worker() {
        return engine::HasCurrent() ? engine::Current().worker : nullptr;
    }
    // Whether the work goes in slices and this step is the first of its displayed frame.
    bool Due() {
        if (Worker() != nullptr)
            return false;
        const engine::FrameClock* clock = engine::HasCurrent() ? engine::Current().clock : nullptr;
        const long frame = clock != nullptr ? clock->FrameCount() : frame_ + 1;
        if (frame == frame_)
            return false;
        frame_ = frame;
        return true;
    }

  private:
    long frame_ = -1;
};
