#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Image;
class Scene;
class TextLabel;

// A short message over everything drawn, near the bottom of the canvas: shown in full for a
// moment, then faded out and removed. One at a time: a new toast replaces one still showing.
class Toast : public Copyable<Toast, Behaviour> {
  public:
    static constexpr const char* kObjectName = "Toast";

    struct Timing {
        float holdSeconds = 1.6f;
        float fadeSeconds = 0.4f;
    };

    // Builds the toast under the scene root, for a canvas of `canvasSize` centred on the origin.
    static Toast& Show(Scene& scene, std::string text, Vec2 canvasSize, Timing timing);
    static Toast& Show(Scene& scene, std::string text, Vec2 canvasSize) {
        return Show(scene, std::move(text), canvasSize, Timing{});
    }

    // 1 while held, falling to 0 over the fade.
    float Opacity() const;

    void Update(float deltaTime) override;
    void OnCopied(const CopyMap& map) override;

  private:
    void ApplyOpacity();

    Timing timing_;
    float elapsed_ = 0;
    bool gone_ = false;
    Image* backdrop_ = nullptr;
    TextLabel* label_ = nullptr;
};

}  // namespace engine
