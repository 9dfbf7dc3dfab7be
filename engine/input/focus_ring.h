#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Button;
class Input;
class Scene;
class SceneObject;

// Keyboard focus over the buttons the pointer could press now: Tab, Down and Right move to the
// next in reading order (rows top to bottom, each left to right), Shift+Tab, Up and Left to the
// previous, wrapping around; Enter or Space presses the focused one. The focused button is framed
// by a ring drawn by this object's children, so this object belongs last in drawing order.
//
// The ring shows from the first navigation key and hides when the pointer goes down, so pointer
// players never see it. When the focused button goes away (its panel closed), focus moves to the
// first button of what the screen shows now.
class FocusRing : public Copyable<FocusRing, Behaviour> {
  public:
    // While this answers false (in play, where the arrows aim) the ring hides and leaves every
    // key alone. Unset: always on.
    std::function<bool()> enabled;
    // Called when a button takes the focus (a list can scroll it into view).
    std::function<void(SceneObject&)> onFocus;

    void Start() override;
    void Update(float deltaTime) override;

    // The buttons focus moves over, in reading order.
    static std::vector<Button*> Candidates(const Scene& scene);
    // The focused button's object, or null while the ring is hidden.
    const SceneObject* Focused() const;
    // Shows the ring on the control of object `id` (a screen reader's focus moved there), when
    // it is one focus can reach now and the ring is on.
    void FocusOn(uint64_t id);

  private:
    bool Navigate(const Input& input, const std::vector<Button*>& candidates);
    void PlaceRing(const std::vector<Button*>& candidates);

    uint64_t focusedId_ = 0;
    bool showing_ = false;
    std::vector<SceneObject*> edges_;
};

}  // namespace engine
