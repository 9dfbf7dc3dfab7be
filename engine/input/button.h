#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Input;
class Scene;

// Makes its object's image clickable. A click is the primary pointer going down over the button
// and coming up over it again, with the button the pointer target both times: the target is the
// topmost image under the pointer that takes pointer hits (raycastTarget, active, not scaled to
// nothing), drawn last in scene order, and the button is the first enabled Button on that
// image's object or an ancestor. An image without such a button above it blocks the buttons
// underneath, so a panel's backdrop shields the screen behind it. A child drawn outside its
// clip (ClipRect: a list scrolled past its view's edges) takes no hits.
//
// A press that wanders more than kDragCancel canvas units from where it went down is no click
// (it was a drag, such as a scroll). onClick runs from this behaviour's frame step.
class Button : public Copyable<Button, Behaviour> {
  public:
    static constexpr float kDragCancel = 24;

    std::function<void()> onClick;

    // The button the pointer at `canvasPoint` reaches, or null (see above).
    static Button* Pick(const Scene& scene, Vec2 canvasPoint);
    // The object of the topmost image under `canvasPoint` that takes pointer hits, or null.
    static const SceneObject* HitObject(const Scene& scene, Vec2 canvasPoint);

    void Update(float deltaTime) override;
    void OnDisable() override { pressed_ = false; }

    // A copied button keeps no press in progress.
    void OnCopied(const CopyMap&) override { pressed_ = false; }

  private:
    void Track(const Input& input);

    bool pressed_ = false;
    Vec2 downPoint_{};
};

}  // namespace engine
