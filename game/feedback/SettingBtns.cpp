#include "game/feedback/SettingBtns.h"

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

bool SoundOn() {
    const GameDataManager* data = GameDataManager::Instance();
    return data == nullptr || data->Audio();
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
}

void SettingBtns::Refresh(bool init) {
    if (!init && m_OpenSetting) {
        const bool sound = SoundOn();
        SetActive(m_NOAudio, !sound);
        SetActive(m_Audio, sound);
        return;
    }
    m_OpenSetting = false;
    SetActive(m_Audio, false);
    SetActive(m_NOAudio, false);
}

void SettingBtns::Setting() {
    if (m_Tweener)
        return;
    engine::TweenRunner* tweens = CurrentTweens();
    if (m_Setting == nullptr || tweens == nullptr) {
        DebugManager::Instance()->LogError("SettingBtns.Setting has no gear to turn");
        return;
    }
    m_Tweener = true;
    m_OpenSetting = !m_OpenSetting;
    engine::SceneObject* button = SoundOn() ? m_Audio : m_NOAudio;
    if (m_OpenSetting)
        unfold(button, 1);
    else
        fold(button);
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
    obj->SetLocalPosition(gear);
    obj->SetLocalScale({0, 0, 0});
    obj->SetActive(true);
    tweens->ScaleLocal(*obj, 1, kScaleSeconds);
    tweens->MoveLocal(*obj, gear + engine::Vec3{DistanceY * static_cast<float>(pos), 0, 0},
                      kMoveSeconds);
}

void SettingBtns::fold(engine::SceneObject* obj) {
    engine::TweenRunner* tweens = CurrentTweens();
    if (obj == nullptr || m_Setting == nullptr || tweens == nullptr)
        return;
    tweens->ScaleLocal(*obj, 0, kScaleSeconds).SetDelay(kFoldScaleDelay);
    tweens->MoveLocal(*obj, GearPosition(), kMoveSeconds);
}

engine::Vec3 SettingBtns::GearPosition() const {
    return m_Setting != nullptr ? m_Setting->LocalPosition() : engine::Vec3{};
}
