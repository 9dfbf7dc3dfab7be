/*
 * Mirrors the sound, vibration and ads switches of GameDataManager onto a row of buttons, showing
 * or hiding each object to match. Refresh reads the switches anew on each call and changes nothing
 * while there is no manager; unassigned buttons are skipped.
 */
#include "game/unreached/FunctionBtns.h"

#include "engine/scene/scene_object.h"
#include "game/progress/GameDataManager.h"

namespace {

// Where the sound buttons sit while the no-ads button is hidden.
constexpr engine::Vec3 kSoundWithoutAds{-130, 0, 0};

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

void Place(engine::SceneObject* object, engine::Vec3 position) {
    if (object != nullptr)
        object->SetLocalPosition(position);
}

}  // namespace

// A button pointer added to the class must join this list too, or a copy would not have it
// remapped.
void FunctionBtns::OnCopied(const engine::CopyMap& map) {
    for (engine::SceneObject** object :
         {&m_NOAD, &m_NOShake, &m_Shake, &m_Audio, &m_NOAudio, &m_Restore})
        *object = map.Remap(*object);
}

void FunctionBtns::Refresh() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr)
        return;
    Show(m_NOAudio, !data->Audio());
    Show(m_Audio, data->Audio());
    Show(m_Shake, data->PhoneShake());
    Show(m_NOShake, !data->PhoneShake());
    Show(m_NOAD, data->AD());
    Show(m_Restore, false);
    // With ads on the sound buttons sit at the local origin, with ads off at x = -130. Both get
    // the position, so toggling the sound does not shift the button.
    const engine::Vec3 soundPosition = data->AD() ? engine::Vec3{} : kSoundWithoutAds;
    Place(m_Audio, soundPosition);
    Place(m_NOAudio, soundPosition);
}
