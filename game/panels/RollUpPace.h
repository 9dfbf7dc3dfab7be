#pragma once

#include <algorithm>

// Paces a coin roll-up from the frame tick: one step per 1 / pace seconds of frame time, several
// in one frame when the pace is faster than the frame rate, so n coins at pace n take one
// second whatever the frame rate.
class RollUpPace {
  public:
    void Start() {
        running_ = true;
        time_ = 0;
    }
    void Stop() { running_ = false; }
    bool Running() const { return running_; }

    // Runs `step` once per interval that passed; `step` returns false when the roll-up is done.
    template <class Step>
    void Advance(float deltaTime, int pace, Step step) {
        if (!running_)
            return;
        const float interval = 1.0f / static_cast<float>(std::max(pace, 1));
        time_ += deltaTime;
        while (running_ && time_ >= interval) {
            time_ -= interval;
            running_ = step();
        }
    }

  private:
    bool running_ = false;
    float time_ = 0;
};
