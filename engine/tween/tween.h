#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class Scene;
class SceneObject;
class TweenRunner;
class TweenSequence;

// How a looping tween starts its next loop: from its start value again, or by playing the
// previous loop backwards (back and forth).
enum class LoopType { Restart, Yoyo };

// A reference to a tween that stays safe to use after the tween has ended or its object is gone.
class TweenHandle {
  public:
    TweenHandle() = default;
    // True while the tween is still running (or waiting out its delay) on a live object.
    bool IsActive() const;
    // Stops the tween; with `complete` it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false) const;

  private:
    friend class Tween;
    TweenHandle(TweenRunner* runner, uint64_t id) : runner_(runner), id_(id) {}
    TweenRunner* runner_ = nullptr;
    uint64_t id_ = 0;
};

// One value animated over normalised time on one scene object. This base owns the timing:
// delay, easing, loops, callbacks, and applying exactly the end value when a loop ends. Each kind
// records its start value when the tween starts (after its delay) and applies a progress in
// [0, 1]. Created by TweenRunner and configured at once through the fluent setters.
class Tween {
  public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // count = -1 loops endlessly; counts below 1 otherwise play once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The target is taken as an offset from the start value (for vector and number tweens).
    Tween& SetRelative(bool relative = true);
    // A tween whose object is found inactive when stepped is completed at once (see Advance);
    // this one runs its course anyway, as a timer that must keep time while its object is hidden.
    Tween& KeepRunningWhileInactive();
    // Runs once, when the delay is over and the start value has been recorded.
    Tween& OnStart(std::function<void()> callback);
    // Runs once, after the last loop; never for an endless tween.
    Tween& OnComplete(std::function<void()> callback);

    TweenHandle Handle() const { return {runner_, id_}; }
    uint64_t ObjectId() const { return objectId_; }

  protected:
    explicit Tween(float duration);
    // Plays `time` seconds past the delay; returns the time left over once the tween completed
    // (0 while it runs on). This base plays the loops of a value applied over normalised time.
    virtual float Play(SceneObject& object, float time);
    // Kill with completion: shows the end of what is left to play.
    virtual void JumpToEnd(SceneObject& object);
    // Runs OnComplete once; the tween has ended.
    void Complete();
    float Duration() const { return duration_; }
    Ease GetEase() const { return ease_; }
    bool Relative() const { return relative_; }

    // Records the start value from the object.
    virtual void Begin(SceneObject& object) = 0;
    // Applies the value at `progress` (0 = start value, 1 = end value, both exactly).
    virtual void ApplyProgress(SceneObject& object, float progress) = 0;

  private:
    friend class TweenRunner;
    friend class TweenSequence;

    SceneObject* Target() const;
    // Ended, or a step of a sequence that ended.
    bool Ended() const;
    // A step stays in memory as long as the sequence that holds it.
    bool Removable() const;
    bool IsLive() const { return !Ended() && Target() != nullptr; }
    // Advances by deltaTime; leftover time of a finished delay or loop carries into what follows,
    // and what is left after the end is returned (all of it when the tween was already over).
    // A tween whose object is inactive is completed at once and hands on all of deltaTime.
    float Advance(float deltaTime);
    void Kill(bool complete);
    // Records the start value and runs OnStart; false when the callback ended this tween.
    bool StartNow(SceneObject& object);
    // Progress within the current loop, reversed on the backward legs of a yoyo.
    float LegProgress(int loop, float progress) const;

    TweenRunner* runner_ = nullptr;
    Scene* scene_ = nullptr;
    TweenSequence* sequence_ = nullptr;  // the sequence that plays this tween as a step
    uint64_t id_ = 0;
    uint64_t objectId_ = 0;

    float duration_;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool runWhileInactive_ = false;
    std::function<void()> onStart_;
    std::function<void()> onComplete_;

    float elapsed_ = 0;  // of the delay before the start, then of the current loop
    int loopsDone_ = 0;
    bool started_ = false;
    bool dead_ = false;
};

}  // namespace engine
