#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"

namespace engine {

class Scene;
class SceneObject;

// How a rotation tween travels: the shortest way to the target angle, or the full difference
// (0 to 360 turns once).
enum class RotateMode { Shortest, FullTurn };

// Creates and steps every tween. Each tween is made from the scene object it is bound to, which it
// never touches once the object is destroyed, and is dropped when the object is freed. A tween
// found on an inactive object when stepped is completed at once (see Tween::Advance for why). A
// tween created at any moment is first advanced by the next Update, with that call's full
// deltaTime; to chain steps without losing the rest of a frame at each link, play them in a
// sequence. Callbacks may create and kill tweens and destroy objects.
class TweenRunner {
  public:
    TweenRunner(Scene& scene, Random& random);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    Tween& MoveLocal(SceneObject& object, Vec3 target, float duration);
    Tween& MoveLocalX(SceneObject& object, float x, float duration);
    Tween& MoveLocalY(SceneObject& object, float y, float duration);
    Tween& MoveWorld(SceneObject& object, Vec3 target, float duration);
    Tween& ScaleLocal(SceneObject& object, Vec3 target, float duration);
    Tween& ScaleLocal(SceneObject& object, float uniformTarget, float duration);
    // Degrees, about the axis facing the viewer.
    Tween& RotateLocal(SceneObject& object, float degrees, float duration,
                       RotateMode mode = RotateMode::Shortest);
    // All four channels of the object's Image colour.
    Tween& ImageColor(SceneObject& object, Color target, float duration);
    Tween& ImageAlpha(SceneObject& object, float alpha, float duration);
    // Only the alpha of the object's TextLabel colour; its red, green and blue stay.
    Tween& TextAlpha(SceneObject& object, float alpha, float duration);
    // Shakes the local position around its start and ends exactly back there.
    Tween& ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
    // A number from `from` to `to` handed to `setter` each step; the tween lives as long as
    // `owner`.
    Tween& Value(SceneObject& owner, float from, float to, float duration,
                 std::function<void(float)> setter);

    // An empty sequence bound to `owner`; append steps made by this runner before it starts.
    TweenSequence& Sequence(SceneObject& owner);

    // Stops every tween of the object; with `complete` each first jumps to its end value and runs
    // its OnComplete (endless tweens jump to their target without completing).
    void KillTweensOf(const SceneObject& object, bool complete = false);

    void Update(float deltaTime);

    // Tweens still running or waiting on live objects; a sequence counts once.
    size_t ActiveCount() const;

  private:
    friend class TweenHandle;
    template <class T>
    T& Add(SceneObject& object, std::unique_ptr<T> tween);
    Tween* Find(uint64_t tweenId) const;
    void OnObjectFreed(uint64_t objectId);
    bool IsLive(uint64_t tweenId) const;
    void Kill(uint64_t tweenId, bool complete);
    // Frees ended tweens, unless a step or kill is running (its callbacks may still reach them).
    void SweepIfIdle();

    Scene& scene_;
    Random& random_;
    uint64_t nextId_ = 1;
    bool updating_ = false;
    int busy_ = 0;                                // steps and kills in progress
    std::vector<std::unique_ptr<Tween>> tweens_;  // in creation order
    std::unordered_map<uint64_t, Tween*> byId_;
    // Expires with the runner, so the scene's destroy listener outliving it does nothing.
    std::shared_ptr<TweenRunner*> self_;
};

}  // namespace engine
