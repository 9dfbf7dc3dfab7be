#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// The settings gear with its fold-out sound button: pressing the gear turns it to 45 degrees and
// slides the button for the current sound state out to its right, pressing again folds it back.
// Presses while the gear turns are ignored.
class SettingBtns : public engine::Copyable<SettingBtns, engine::Behaviour> {
  public:
    // Distance of the unfolded button from the gear (to the right, despite the name).
    static constexpr float DistanceY = 95;

    engine::SceneObject* m_Audio = nullptr;
    engine::SceneObject* m_NOAudio = nullptr;
    engine::SceneObject* m_Restore = nullptr;
    // The shake switch, one slot further out than the sound button.
    engine::SceneObject* m_Shake = nullptr;
    engine::SceneObject* m_NOShake = nullptr;
    engine::SceneObject* m_Setting = nullptr;
    bool m_OpenSetting = false;
    // A gear turn is running.
    bool m_Tweener = false;

    bool OpenSetting() const { return m_OpenSetting; }

    void OnCopied(const engine::CopyMap& map) override;

    // While the fold-out is open (and init is false) shows the button for the sound state;
    // otherwise closes the fold-out and hides both buttons.
    void Refresh(bool init);
    // The gear was pressed.
    void Setting();
    // Slides `obj` out from the gear to `pos` button widths to its right, growing from nothing.
    void unfold(engine::SceneObject* obj, int pos);
    // Slides `obj` back into the gear, shrinking to nothing.
    void fold(engine::SceneObject* obj);

  private:
    engine::Vec3 GearPosition() const;
};
