/*
 * Creates tweens on scene objects, owns them and steps them once per Update. The factory methods
 * wrap a getter and a setter, or a special tween kind, and hand it to Add, which gives it an id
 * and stores it. Handles keep that id and look the tween up again on each use, so they cope with
 * one that has been removed. Ended tweens are only marked while `busy_` is above zero, because
 * callbacks can re-enter the runner; SweepIfIdle frees them when the outermost call finishes.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"
#include "engine/tween/property_tween.h"

namespace engine {

namespace {

// The remainder lies within -180 to 180. From 350 to 10 the difference of -340 becomes 20, so the
// turn runs up to 370 and the last step then sets exactly 10.
float ShortestTurn(const float& start, const float& target) {
    return start + std::remainder(target - start, 360.0f);
}

// Checks once, at creation. The tween is added anyway and keeps its timing and callbacks; the
// setters look the component up at every step, so one attached later does get changed.
template <class C>
void WarnIfMissing(const SceneObject& object, const char* what) {
    if (object.GetComponent<C>() == nullptr) {
        log::Warn(std::string("tween: object '") + object.Name() + "' has no " + what +
                  "; the tween changes nothing");
    }
}

// The default colour only gives the tween a start value to work with; without an image the setters
// write nothing.
Color ImageColorOf(const SceneObject& o) {
    const auto* image = o.GetComponent<Image>();
    return image != nullptr ? image->color : Color{};
}

}  // namespace

bool TweenHandle::IsActive() const {
    return runner_ != nullptr && runner_->IsLive(id_);
}

void TweenHandle::Kill(bool complete) const {
    if (runner_ != nullptr)
        runner_->Kill(id_, complete);
}

TweenRunner::TweenRunner(Scene& scene, Random& random)
    : scene_(scene), random_(random), self_(std::make_shared<TweenRunner*>(this)) {
    // The scene's listener must not keep or reach a destroyed runner, so it holds a weak pointer
    // that expires together with `self_`.
    scene_.AddDestroyListener([weak = std::weak_ptr<TweenRunner*>(self_)](uint64_t id) {
        if (auto self = weak.lock())
            (*self)->OnObjectFreed(id);
    });
}

TweenRunner::~TweenRunner() = default;

// Takes ownership and returns a reference for the fluent setters. The tween lives on the heap, so
// this reference and the pointer in `byId_` stay valid when `tweens_` grows, until a sweep removes
// the tween. Nothing is swept here, so even a tween born dead can still be configured by the
// caller.
template <class T>
T& TweenRunner::Add(SceneObject& object, std::unique_ptr<T> tween) {
    tween->runner_ = this;
    tween->scene_ = &scene_;
    tween->id_ = nextId_++;
    tween->objectId_ = object.Id();
    // A tween on an object already destroyed is born dead and never applies anything.
    if (scene_.FindById(object.Id()) == nullptr)
        tween->dead_ = true;
    T& ref = *tween;
    byId_[ref.id_] = &ref;
    tweens_.push_back(std::move(tween));
    return ref;
}

Tween& TweenRunner::MoveLocal(SceneObject& object, Vec3 target, float duration) {
    return Add(object, std::make_unique<PropertyTween<Vec3>>(
                           duration, target, [](const SceneObject& o) { return o.LocalPosition(); },
                           [](SceneObject& o, const Vec3& v) { o.SetLocalPosition(v); }));
}

Tween& TweenRunner::MoveLocalX(SceneObject& object, float x, float duration) {
    return Add(object, std::make_unique<PropertyTween<float>>(
                           duration, x, [](const SceneObject& o) { return o.LocalPosition().x; },
                           [](SceneObject& o, const float& v) {
                               // The position is read afresh at every step and only x is replaced,
                               // so a tween of y can run on the same object at the same time.
                               Vec3 p = o.LocalPosition();
                               p.x = v;
                               o.SetLocalPosition(p);
                           }));
}

Tween& TweenRunner::MoveLocalY(SceneObject& object, float y, float duration) {
    return Add(object, std::make_unique<PropertyTween<float>>(
                           duration, y, [](const SceneObject& o) { return o.LocalPosition().y; },
                           [](SceneObject& o, const float& v) {
                               // As in MoveLocalX, the other axes keep whatever value they have at
                               // this step.
                               Vec3 p = o.LocalPosition();
                               p.y = v;
                               o.SetLocalPosition(p);
                           }));
}

Tween& TweenRunner::MoveWorld(SceneObject& object, Vec3 target, float duration) {
    return Add(object, std::make_unique<PropertyTween<Vec3>>(
                           duration, target, [](const SceneObject& o) { return o.WorldPosition(); },
                           [](SceneObject& o, const Vec3& v) { o.SetWorldPosition(v); }));
}

Tween& TweenRunner::ScaleLocal(SceneObject& object, Vec3 target, float duration) {
    return Add(object, std::make_unique<PropertyTween<Vec3>>(
                           duration, target, [](const SceneObject& o) { return o.LocalScale(); },
                           [](SceneObject& o, const Vec3& v) { o.SetLocalScale(v); }));
}

Tween& TweenRunner::ScaleLocal(SceneObject& object, float uniformTarget, float duration) {
    return ScaleLocal(object, Vec3{uniformTarget, uniformTarget, uniformTarget}, duration);
}

// In Shortest mode a turn from 0 to 270 travels to -90 and then sets 270. Without the path
// function the angle runs through the plain numbers from start to target, so a turn of 720 makes
// two full circles.
Tween& TweenRunner::RotateLocal(SceneObject& object, float degrees, float duration,
                                RotateMode mode) {
    return Add(object,
               std::make_unique<PropertyTween<float>>(
                   duration, degrees, [](const SceneObject& o) { return o.LocalRotation(); },
                   [](SceneObject& o, const float& v) { o.SetLocalRotation(v); },
                   mode == RotateMode::Shortest ? &ShortestTurn : nullptr));
}

Tween& TweenRunner::ImageColor(SceneObject& object, Color target, float duration) {
    WarnIfMissing<Image>(object, "image");
    return Add(object, std::make_unique<PropertyTween<Color>>(
                           duration, target, &ImageColorOf, [](SceneObject& o, const Color& c) {
                               if (auto* image = o.GetComponent<Image>())
                                   image->color = c;
                           }));
}

Tween& TweenRunner::ImageAlpha(SceneObject& object, float alpha, float duration) {
    WarnIfMissing<Image>(object, "image");
    return Add(object, std::make_unique<PropertyTween<float>>(
                           duration, alpha, [](const SceneObject& o) { return ImageColorOf(o).a; },
                           [](SceneObject& o, const float& a) {
                               // Only the alpha is written, so a colour changed elsewhere during
                               // the fade keeps its red, green and blue.
                               if (auto* image = o.GetComponent<Image>())
                                   image->color.a = a;
                           }));
}

Tween& TweenRunner::TextAlpha(SceneObject& object, float alpha, float duration) {
    WarnIfMissing<TextLabel>(object, "text label");
    return Add(object, std::make_unique<PropertyTween<float>>(
                           duration, alpha,
                           [](const SceneObject& o) {
                               const auto* label = o.GetComponent<TextLabel>();
                               // A missing label reads as fully opaque, which only serves as a
                               // start value since the setter then does nothing.
                               return label != nullptr ? label->color.a : 1.0f;
                           },
                           [](SceneObject& o, const float& a) {
                               if (auto* label = o.GetComponent<TextLabel>())
                                   label->color.a = a;
                           }));
}

Tween& TweenRunner::ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return Add(object,
               std::make_unique<ShakeTween>(
                   duration, ShakeSettings{strength, vibrato, randomness, fadeOut}, random_));
}

// The owner supplies no value; it decides how long the tween lives and whether it counts as
// inactive. The getter returns `from`, so with SetRelative the end becomes `from` plus `to`: 10
// and 5 end at 15. An empty setter is allowed and leaves a plain timer.
Tween& TweenRunner::Value(SceneObject& owner, float from, float to, float duration,
                          std::function<void(float)> setter) {
    return Add(owner, std::make_unique<PropertyTween<float>>(
                          duration, to, [from](const SceneObject&) { return from; },
                          [set = std::move(setter)](SceneObject&, const float& v) {
                              if (set)
                                  set(v);
                          }));
}

TweenSequence& TweenRunner::Sequence(SceneObject& owner) {
    return Add(owner, std::unique_ptr<TweenSequence>(new TweenSequence()));
}

// Null once the tween has been swept. Ids count upwards and are not handed out again, so an old
// handle cannot reach a newer tween.
Tween* TweenRunner::Find(uint64_t tweenId) const {
    auto it = byId_.find(tweenId);
    return it == byId_.end() ? nullptr : it->second;
}

bool TweenRunner::IsLive(uint64_t tweenId) const {
    const Tween* tween = Find(tweenId);
    return tween != nullptr && tween->IsLive();
}

void TweenRunner::Kill(uint64_t tweenId, bool complete) {
    // Completion callbacks may call back into the runner. Raising `busy_` stops those nested calls
    // from freeing this tween while its own Kill is still running.
    ++busy_;
    if (Tween* tween = Find(tweenId))
        tween->Kill(complete);
    --busy_;
    SweepIfIdle();
}

void TweenRunner::KillTweensOf(const SceneObject& object, bool complete) {
    ++busy_;
    // Collect first: completion callbacks may add or kill tweens while we go. A step of a
    // sequence of this object is left to the sequence, which completes its steps in order.
    const auto inSequenceOfObject = [&](const Tween& tween) {
        // Walks up through nested sequences, so a step is also skipped when an outer sequence
        // belongs to the object. A step held only by other objects' sequences is killed on its
        // own.
        for (const Tween* up = tween.sequence_; up != nullptr; up = up->sequence_) {
            if (up->objectId_ == object.Id())
                return true;
        }
        return false;
    };
    std::vector<uint64_t> ids;
    for (const auto& tween : tweens_) {
        if (!tween->Ended() && tween->objectId_ == object.Id() && !inSequenceOfObject(*tween))
            ids.push_back(tween->id_);
    }
    for (uint64_t id : ids) {
        // An earlier callback may already have ended this tween; it is still in memory, and its
        // Kill then returns at once.
        if (Tween* tween = Find(id))
            tween->Kill(complete);
    }
    --busy_;
    SweepIfIdle();
}

void TweenRunner::Update(float deltaTime) {
    // A nested Update would advance tweens a second time within the same step.
    if (updating_) {
        log::Error("tween: Update called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    ++busy_;
    // Tweens created by callbacks during this pass wait for the next Update. Steps of a sequence
    // are advanced by their sequence.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference survives callbacks that add tweens, because the vector moves only the
        // owning pointers, and `busy_` holds off the sweep that could free the tween.
        Tween& tween = *tweens_[i];
        if (!tween.dead_ && tween.sequence_ == nullptr)
            tween.Advance(deltaTime);
    }
    --busy_;
    updating_ = false;
    SweepIfIdle();
}

// A sequence counts as one, whatever number of steps it holds.
size_t TweenRunner::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return t->sequence_ == nullptr && t->IsLive();
    }));
}

// Marks the tweens dead directly, so OnComplete does not run for them. When a callback destroys
// the object in the middle of a pass, they stay in memory until that pass ends.
void TweenRunner::OnObjectFreed(uint64_t objectId) {
    for (auto& tween : tweens_) {
        if (tween->objectId_ == objectId)
            tween->dead_ = true;
    }
    SweepIfIdle();
}

void TweenRunner::SweepIfIdle() {
    if (busy_ > 0)
        return;
    // The partition is stable, so the remaining tweens keep the creation order in which Update
    // steps them. It also leaves the removed ones intact at the back, where remove_if could leave
    // emptied pointers, and their ids are still needed below.
    auto dead = std::stable_partition(tweens_.begin(), tweens_.end(),
                                      [](const auto& t) { return !t->Removable(); });
    for (auto it = dead; it != tweens_.end(); ++it)
        byId_.erase((*it)->id_);
    // Erased last and in one go: Removable reads a step's sequence through a raw pointer, so no
    // tween may be freed before all have been tested.
    tweens_.erase(dead, tweens_.end());
}

}  // namespace engine
