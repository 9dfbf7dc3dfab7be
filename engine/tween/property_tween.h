#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/base/math.h"
#include "engine/tween/tween.h"

namespace engine {

// A tween of one value read and written through a getter and a setter: a position, a scale, a
// colour, an alpha or any number. An optional path function picks the value actually travelled
// to (the shortest turn of a rotation); the exact target is still applied at the end.
template <class T>
class PropertyTween final : public Tween {
  public:
    using Getter = std::function<T(const SceneObject&)>;
    using Setter = std::function<void(SceneObject&, const T&)>;
    using Path = T (*)(const T& start, const T& target);

    PropertyTween(float duration, T target, Getter get, Setter set, Path path = nullptr)
        : Tween(duration),
          target_(target),
          get_(std::move(get)),
          set_(std::move(set)),
          path_(path) {}

  private:
    void Begin(SceneObject& object) override {
        start_ = get_(object);
        if constexpr (requires(T a) {
                          { a + a } -> std::convertible_to<T>;
                      }) {
            if (Relative())
                target_ = start_ + target_;
        }
        travelEnd_ = path_ != nullptr ? path_(start_, target_) : target_;
    }

    void ApplyProgress(SceneObject& object, float progress) override {
        if (progress >= 1) {
            set_(object, target_);
        } else if (progress <= 0) {
            set_(object, start_);
        } else {
            set_(object, Lerp(start_, travelEnd_, Evaluate(GetEase(), progress)));
        }
    }

    T start_{};
    T target_;
    T travelEnd_{};
    Getter get_;
    Setter set_;
    Path path_;
};

}  // namespace engine
