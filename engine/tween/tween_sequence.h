#pragma once

#include <vector>

#include "engine/tween/tween.h"

namespace engine {

// Steps played back to back as one tween bound to its owner: tweens made by the same runner and
// wait intervals. When a step ends within a frame, the rest of that frame's time goes straight to
// the next step, so a chain loses no time at its links. Each step keeps its own delay, ease,
// loops and callbacks and stays bound to its own object: a step whose object is gone is skipped,
// one whose object is inactive is completed at once and the sequence goes on. The sequence has the
// delay and callbacks of any tween; it plays once (loops are not supported). Killing it with
// completion completes every step left, in order; killing it without stops the steps left too.
class TweenSequence final : public Tween {
  public:
    // Takes a tween that has not been stepped yet out of the runner's own stepping and plays it
    // after the steps already appended. A tween already stepped or in a sequence is refused.
    TweenSequence& Append(Tween& step);
    // Waits this many seconds after the steps already appended.
    TweenSequence& AppendInterval(float seconds);

  private:
    friend class TweenRunner;
    struct Step {
        Tween* tween;  // null for an interval
        float wait;
    };

    TweenSequence() : Tween(0) {}
    // True when `tween` is this sequence or a sequence this one plays in (appending it would loop).
    bool IsOrPlaysInside(const Tween& tween) const;

    void Begin(SceneObject& object) override;
    // Unused: a sequence shows nothing itself, its steps do.
    void ApplyProgress(SceneObject&, float) override {}
    float Play(SceneObject& object, float time) override;
    void JumpToEnd(SceneObject& object) override;

    std::vector<Step> steps_;
    size_t current_ = 0;
    float waited_ = 0;  // of the current interval
};

}  // namespace engine
