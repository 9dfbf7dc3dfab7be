#include "game/feedback/ShakeManager.h"

#include "game/feedback/CurrentTweens.h"
#include "game/progress/ComfortSettings.h"

void ShakeManager::Awake() {
    SceneSingleton::Awake();
    m_DefPos = Owner().LocalPosition();
}

void ShakeManager::ScreenShake() {
    engine::TweenRunner* tweens = CurrentTweens();
    // Reduced motion keeps the screen still.
    if (tweens == nullptr || ComfortSettings::instance()->ReducedMotion())
        return;
    engine::SceneObject& object = Owner();
    tweens
        ->ShakePosition(object, m_ShakeTime, m_ShakeValue, /*vibrato=*/10, /*randomness=*/90,
                        /*fadeOut=*/true)
        .OnComplete([this, &object] { object.SetLocalPosition(m_DefPos); });
}
