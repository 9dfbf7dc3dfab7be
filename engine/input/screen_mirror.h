#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {

class Scene;
class SceneObject;

// Keeps a screen reader's copy of the screen (the device's ShowScreenOutline) in step with the
// scene, presses the controls the reader presses (TakeOutlinePress) and shows the focus ring of
// its object on the control the reader's focus is on (TakeOutlineFocus), from its frame step.
//
// The outline is one line per item, '\n' apart:
//   "t\t<text>"        a text the screen shows outside any control, in reading order, then
//   "b<id>\t<name>"    each control focus can reach, in the focus ring's order: its object id
//                      and its name (nameOf, then the texts drawn on it)
// It is described a few times a second and at once after a reader's press, and sent only when
// it differs from the last one sent.
class ScreenMirror : public Copyable<ScreenMirror, Behaviour> {
  public:
    // What names a control beyond the texts drawn on it (an icon's meaning, the item it acts
    // on), or empty.
    std::function<std::string(const SceneObject&)> nameOf;

    void Update(float deltaTime) override;

    static std::string Describe(const Scene& scene,
                                const std::function<std::string(const SceneObject&)>& nameOf);

  private:
    std::string sent_;
    int stepsSinceOutline_ = 0;
};

}  // namespace engine
