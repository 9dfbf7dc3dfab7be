/*
 * Shakes its own object with a tween and restores the position stored at wake-up.
 */
#include "game/feedback/ShakeManager.h"

#include "game/feedback/CurrentTweens.h"

void ShakeManager::Awake() {
    SceneSingleton::Awake();
    m_DefPos = Owner().LocalPosition();
}

void ShakeManager::ScreenShake() {
    engine::TweenRunner* tweens = CurrentTweens();
    if (tweens == nullptr)
        return;
    engine::SceneObject& object = Owner();
    // Using m_DefPos rather than the position at the start keeps overlapping shakes from shifting
    // the resting place.
    tweens
        ->ShakePosition(object, m_ShakeTime, m_ShakeValue, /*vibrato=*/10, /*randomness=*/90,
                        /*fadeOut=*/true)
        .OnComplete([this, &object] { object.SetLocalPosition(m_DefPos); });
}
