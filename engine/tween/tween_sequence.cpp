/*
 * Runs appended tweens and waits one after another, handing each the time its predecessor left
 * over. Append claims a tween through its sequence_, Play advances the step at current_, and
 * JumpToEnd completes the tweens that current_ has not passed yet.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/tween/time_epsilon.h"

namespace engine {

TweenSequence& TweenSequence::Append(Tween& step) {
    const bool fresh = !step.started_ && step.elapsed_ == 0 && step.sequence_ == nullptr;
    if (step.runner_ != runner_ || !fresh || IsOrPlaysInside(step) || started_) {
        log::Error("tween: a sequence takes only fresh tweens of its runner, before it starts");
        return *this;
    }
    step.sequence_ = this;
    steps_.push_back({&step, 0});
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (started_) {
        log::Error("tween: a sequence takes steps only before it starts");
        return *this;
    }
    steps_.push_back({nullptr, std::max(seconds, 0.0f)});
    return *this;
}

// Climbs through the enclosing sequences: if A holds B, appending A to B finds A one level up and
// is refused.
bool TweenSequence::IsOrPlaysInside(const Tween& tween) const {
    for (const Tween* up = this; up != nullptr; up = up->sequence_) {
        if (up == &tween)
            return true;
    }
    return false;
}

void TweenSequence::Begin(SceneObject&) {
    if (loops_ != 1)
        log::Warn("tween: a sequence plays once; its loops are ignored");
}

float TweenSequence::Play(SceneObject&, float time) {
    while (current_ < steps_.size()) {
        const Step& step = steps_[current_];
        if (step.tween != nullptr) {
            time = step.tween->Advance(time);
            if (!step.tween->dead_)
                return 0;
        } else {
            const float waitLeft = step.wait - waited_;
            // With a 0.5 s wait, 0.4 already waited and 0.3 arriving, waitLeft is 0.1, so the wait
            // ends. The epsilon also ends a wait that rounding leaves a sliver short.
            if (time < waitLeft - kTimeEpsilon) {
                waited_ += time;
                return 0;
            }
            time = LeftoverTime(time, waitLeft);
            waited_ = 0;
        }
        ++current_;
        // A step's callback may have ended the sequence or deactivated its owner.
        if (!IsLive() || !Target()->ActiveInHierarchy())
            return 0;
    }
    // An empty sequence arrives here at once and returns its time unused.
    Complete();
    return time;
}

void TweenSequence::JumpToEnd(SceneObject&) {
    // IsLive is tested again before each step because completing one can run callbacks that end
    // this sequence.
    for (; current_ < steps_.size() && IsLive(); ++current_) {
        if (Tween* tween = steps_[current_].tween)
            tween->Kill(true);
    }
}

}  // namespace engine
