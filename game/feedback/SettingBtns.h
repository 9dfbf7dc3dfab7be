#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// The settings gear with its fold-out switches: pressing the gear turns it to 45 degrees and
// slides the buttons for the current sound and shake states out to its right (sound next to the
// gear, shake one slot further, the settings panel's button after them), pressing again folds
// them back. Presses while the gear turns
// are ignored.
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
    // The button to the settings panel, in the slot after the shake switch.
    engine::SceneObject* m_More = nullptr;
    engine::SceneObject* m_Setting = nullptr;
    bool m_OpenSetting = false;
    // A gear turn is running.
    bool m_Tweener = false;

    bool OpenSetting() const { return m_OpenSetting; }

    void OnCopied(const engine::CopyMap& map) override;

    // While the fold-out is open (and init is false) shows the buttons for the sound and shake
    // states, each in its unfolded slot (a switch that was just flipped shows its other button
    // where the flipped one was); otherwise closes the fold-out and hides every button.
    void Refresh(bool init);
    // The gear was pressed.
    void Setting();
    // Slides `obj` out from the gear to `pos` button widths to its right, growing from nothing.
    void unfold(engine::SceneObject* obj, int pos);
    // Slides `obj` back into the gear, shrinking to nothing.
    void fold(engine::SceneObject* obj);

  private:
    engine::Vec3 GearPosition() const;
    engine::Vec3 SlotPosition(int pos) const;
    engine::SceneObject* SoundButton() const;
    engine::SceneObject* ShakeButton() const;
};
