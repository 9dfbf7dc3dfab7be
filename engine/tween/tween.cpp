#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/tween/time_epsilon.h"
#include "engine/tween/tween_sequence.h"

namespace engine {

namespace {
// Runs a one-shot callback; it may replace or clear itself while it runs.
void RunOnce(std::function<void()>& callback) {
    if (!callback)
        return;
    auto run = std::move(callback);
    callback = nullptr;
    run();
}
}  // namespace

Tween::Tween(float duration) : duration_(duration > kTimeEpsilon ? duration : 0) {}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    loops_ = count == -1 ? -1 : std::max(count, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::KeepRunningWhileInactive() {
    runWhileInactive_ = true;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

SceneObject* Tween::Target() const {
    return scene_->FindById(objectId_);
}

float Tween::LegProgress(int loop, float progress) const {
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    return backwards ? 1 - progress : progress;
}

bool Tween::StartNow(SceneObject& object) {
    started_ = true;
    Begin(object);
    RunOnce(onStart_);
    return IsLive();
}

bool Tween::Ended() const {
    return dead_ || (sequence_ != nullptr && sequence_->Ended());
}

bool Tween::Removable() const {
    return sequence_ != nullptr ? sequence_->Removable() : dead_;
}

void Tween::Complete() {
    dead_ = true;
    RunOnce(onComplete_);
}

float Tween::Advance(float deltaTime) {
    float time = std::max(deltaTime, 0.0f);
    SceneObject* object = Target();
    if (dead_ || object == nullptr) {
        dead_ = true;
        return time;
    }
    // An inactive object stops its tweens, completed: each jumps to its end and runs OnComplete
    // (an endless one ends on its target without completing). A panel hidden mid-animation is
    // left as the animation ends, ready for its next entrance, and no caller waiting on a
    // completion hangs; pausing instead would let a stale tween resume on the next show and
    // fight that show's own tweens. A tween that only keeps time may opt out.
    if (!runWhileInactive_ && !object->ActiveInHierarchy()) {
        Kill(true);
        return time;
    }
    if (!started_) {
        const float delayLeft = delay_ - elapsed_;
        if (time < delayLeft - kTimeEpsilon) {
            elapsed_ += time;
            return 0;
        }
        time = LeftoverTime(time, delayLeft);
        elapsed_ = 0;
        if (!StartNow(*object))
            return 0;
        object = Target();
    }
    return Play(*object, time);
}

float Tween::Play(SceneObject& object, float time) {
    for (;;) {
        const float left = duration_ - elapsed_;
        if (time < left - kTimeEpsilon) {
            elapsed_ += time;
            ApplyProgress(object, LegProgress(loopsDone_, elapsed_ / duration_));
            return 0;
        }
        time = LeftoverTime(time, left);
        elapsed_ = 0;
        ApplyProgress(object, LegProgress(loopsDone_, 1));
        ++loopsDone_;
        if (loops_ >= 0 && loopsDone_ >= loops_) {
            Complete();
            return time;
        }
        // A loop that ends exactly with the step shows its end value; the next starts next step.
        if (time == 0 && duration_ > 0)
            return 0;
        // An endless zero-length tween plays one loop per step instead of spinning forever.
        if (duration_ == 0 && loops_ < 0)
            return 0;
    }
}

void Tween::JumpToEnd(SceneObject& object) {
    const int lastLoop = loops_ < 0 ? 0 : loops_ - 1;
    ApplyProgress(object, LegProgress(lastLoop, 1));
}

void Tween::Kill(bool complete) {
    if (Ended())
        return;
    SceneObject* object = Target();
    if (!complete || object == nullptr) {
        dead_ = true;
        return;
    }
    if (!started_ && !StartNow(*object))
        return;
    JumpToEnd(*Target());
    // The steps a sequence completes on its way may have ended it.
    if (Ended())
        return;
    if (loops_ < 0) {
        dead_ = true;
        return;
    }
    Complete();
}

}  // namespace engine
