#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/tween/time_epsilon.h"

namespace engine {

namespace {
// Time of a step left after a span ends within it; rounding crumbs count as none.
float Leftover(float time, float span) {
    const float left = time - span;
    return left < kTimeEpsilon ? 0 : left;
}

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

void Tween::Complete() {
    dead_ = true;
    RunOnce(onComplete_);
}

void Tween::Advance(float deltaTime) {
    SceneObject* object = Target();
    if (dead_ || object == nullptr) {
        dead_ = true;
        return;
    }
    float time = std::max(deltaTime, 0.0f);
    if (!started_) {
        const float delayLeft = delay_ - elapsed_;
        if (time < delayLeft - kTimeEpsilon) {
            elapsed_ += time;
            return;
        }
        time = Leftover(time, delayLeft);
        elapsed_ = 0;
        if (!StartNow(*object))
            return;
        object = Target();
    }
    for (;;) {
        const float left = duration_ - elapsed_;
        if (time < left - kTimeEpsilon) {
            elapsed_ += time;
            ApplyProgress(*object, LegProgress(loopsDone_, elapsed_ / duration_));
            return;
        }
        time = Leftover(time, left);
        elapsed_ = 0;
        ApplyProgress(*object, LegProgress(loopsDone_, 1));
        ++loopsDone_;
        if (loops_ >= 0 && loopsDone_ >= loops_) {
            Complete();
            return;
        }
        // A loop that ends exactly with the step shows its end value; the next starts next step.
        if (time == 0 && duration_ > 0)
            return;
        // An endless zero-length tween plays one loop per step instead of spinning forever.
        if (duration_ == 0 && loops_ < 0)
            return;
    }
}

void Tween::Kill(bool complete) {
    if (dead_)
        return;
    SceneObject* object = Target();
    if (!complete || object == nullptr) {
        dead_ = true;
        return;
    }
    if (!started_ && !StartNow(*object))
        return;
    const int lastLoop = loops_ < 0 ? 0 : loops_ - 1;
    ApplyProgress(*Target(), LegProgress(lastLoop, 1));
    if (loops_ < 0) {
        dead_ = true;
        return;
    }
    Complete();
}

}  // namespace engine
