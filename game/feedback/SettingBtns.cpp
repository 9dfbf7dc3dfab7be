/*
 * Runs a row of buttons that slides out of a gear and back. A press goes to Setting(), which flips
 * m_OpenSetting, starts the buttons' tweens through unfold() or fold(), and blocks further presses
 * until the gear's own turn completes. Refresh() places the open row without tweens, or hides it.
 * Both pick buttons through SoundButton() and ShakeButton(), so the stored settings decide which
 * of each pair is used.
 */
#include "game/feedback/SettingBtns.h"

#include <utility>

#include "engine/scene/scene.h"
#include "game/core/debug_manager.h"
#include "game/feedback/CurrentTweens.h"
#include "game/progress/GameDataManager.h"

namespace {

constexpr float kGearOpenAngle = 45;
constexpr float kGearTurnSeconds = 0.2f;
constexpr float kScaleSeconds = 0.2f;
constexpr float kMoveSeconds = 0.4f;
constexpr float kFoldScaleDelay = 0.1f;

constexpr int kSoundSlot = 1;
constexpr int kShakeSlot = 2;
constexpr int kMoreSlot = 3;

bool SoundOn() {
    // With no data manager the sound counts as on, so m_Audio is the button chosen.
    const GameDataManager* data = GameDataManager::Instance();
    return data == nullptr || data->Audio();
}

bool ShakeOn() {
    const GameDataManager* data = GameDataManager::Instance();
    return data == nullptr || data->PhoneShake();
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

}  // namespace

void SettingBtns::OnCopied(const engine::CopyMap& map) {
    m_Audio = map.Remap(m_Audio);
    m_NOAudio = map.Remap(m_NOAudio);
    m_Restore = map.Remap(m_Restore);
    m_Setting = map.Remap(m_Setting);
    m_Shake = map.Remap(m_Shake);
    m_NOShake = map.Remap(m_NOShake);
    m_More = map.Remap(m_More);
}

void SettingBtns::Refresh(bool init) {
    if (!init && m_OpenSetting) {
        const bool sound = SoundOn(), shake = ShakeOn();
        SetActive(m_NOAudio, !sound);
        SetActive(m_Audio, sound);
        SetActive(m_NOShake, !shake);
        SetActive(m_Shake, shake);
        SetActive(m_More, true);
        // The button that takes over a flipped switch sits where the flipped one was, not in
        // the gear it was folded into.
        for (auto [button, pos] :
             {std::pair{SoundButton(), kSoundSlot}, std::pair{ShakeButton(), kShakeSlot},
              std::pair{m_More, kMoreSlot}}) {
            if (button != nullptr) {
                button->SetLocalPosition(SlotPosition(pos));
                button->SetLocalScale({1, 1, 1});
            }
        }
        return;
    }
    m_OpenSetting = false;
    // Both buttons of each pair are hidden, because the setting may have changed since one was
    // shown.
    for (engine::SceneObject* button : {m_Audio, m_NOAudio, m_Shake, m_NOShake, m_More})
        SetActive(button, false);
}

void SettingBtns::Setting() {
    if (m_Tweener)
        return;
    engine::TweenRunner* tweens = CurrentTweens();
    if (m_Setting == nullptr || tweens == nullptr) {
        DebugManager::Instance()->LogError("SettingBtns.Setting has no gear to turn");
        return;
    }
    // Set only after the checks above: an early return starts no turn, so no completion would
    // clear the flag and the gear would ignore every later press.
    m_Tweener = true;
    m_OpenSetting = !m_OpenSetting;
    if (m_OpenSetting) {
        unfold(SoundButton(), kSoundSlot);
        unfold(ShakeButton(), kShakeSlot);
        unfold(m_More, kMoreSlot);
    } else {
        fold(SoundButton());
        fold(ShakeButton());
        fold(m_More);
    }
    // The gear may outlive this widget's object: the completion checks it is still there.
    tweens->RotateLocal(*m_Setting, m_OpenSetting ? kGearOpenAngle : 0, kGearTurnSeconds)
        .OnComplete([this, &scene = Owner().GetScene(), id = Owner().Id()] {
            if (scene.FindById(id) != nullptr)
                m_Tweener = false;
        });
}

void SettingBtns::unfold(engine::SceneObject* obj, int pos) {
    engine::TweenRunner* tweens = CurrentTweens();
    if (obj == nullptr || m_Setting == nullptr || tweens == nullptr)
        return;
    const engine::Vec3 gear = GearPosition();
    // Position and scale are set before the button is activated, so it does not appear for a
    // moment at its old place or full size.
    obj->SetLocalPosition(gear);
    obj->SetLocalScale({0, 0, 0});
    obj->SetActive(true);
    tweens->ScaleLocal(*obj, 1, kScaleSeconds);
    tweens->MoveLocal(*obj, SlotPosition(pos), kMoveSeconds);
}

void SettingBtns::fold(engine::SceneObject* obj) {
    engine::TweenRunner* tweens = CurrentTweens();
    if (obj == nullptr || m_Setting == nullptr || tweens == nullptr)
        return;
    // The shrink runs from 0.1 to 0.3 seconds and the slide lasts 0.4, so the button has vanished
    // before it reaches the gear. It stays active at zero scale.
    tweens->ScaleLocal(*obj, 0, kScaleSeconds).SetDelay(kFoldScaleDelay);
    tweens->MoveLocal(*obj, GearPosition(), kMoveSeconds);
}

engine::Vec3 SettingBtns::GearPosition() const {
    // Without a gear the slots are counted from the local origin, as Refresh() does not check for
    // one.
    return m_Setting != nullptr ? m_Setting->LocalPosition() : engine::Vec3{};
}

engine::Vec3 SettingBtns::SlotPosition(int pos) const {
    // Slots count from 1, as slot 0 would be the gear itself: slot 2 lies 95 * 2 = 190 units to
    // its right.
    return GearPosition() + engine::Vec3{DistanceY * static_cast<float>(pos), 0, 0};
}

engine::SceneObject* SettingBtns::SoundButton() const {
    return SoundOn() ? m_Audio : m_NOAudio;
}

engine::SceneObject* SettingBtns::ShakeButton() const {
    return ShakeOn() ? m_Shake : m_NOShake;
}
