/*
 * Answers a shake request with a device vibration and a position tween, each with its own
 * conditions: the phone-shake setting stops both, reduced motion only the tween.
 */
#include "game/feedback/ShakeManager.h"

#include "engine/app/context.h"
#include "engine/device/device.h"
#include "game/feedback/CurrentTweens.h"
#include "game/progress/ComfortSettings.h"
#include "game/progress/GameDataManager.h"

void ShakeManager::Awake() {
    SceneSingleton::Awake();
    m_DefPos = Owner().LocalPosition();
}

void ShakeManager::ScreenShake() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data != nullptr && !data->PhoneShake())
        return;
    if (engine::HasCurrent() && engine::Current().device != nullptr)
        engine::Current().device->Vibrate(m_VibrateMs);
    engine::TweenRunner* tweens = CurrentTweens();
    // Reduced motion keeps the screen still.
    if (tweens == nullptr || ComfortSettings::instance()->ReducedMotion())
        return;
    engine::SceneObject& object = Owner();
    // The object returns to the position taken in Awake(), not the one at the start of this shake,
    // which may already be shifted by a shake still running.
    tweens
        ->ShakePosition(object, m_ShakeTime, m_ShakeValue, /*vibrato=*/10, /*randomness=*/90,
                        /*fadeOut=*/true)
        .OnComplete([this, &object] { object.SetLocalPosition(m_DefPos); });
}
