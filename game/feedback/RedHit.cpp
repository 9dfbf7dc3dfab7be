/*
 * Alternates an attention badge between resting and swinging while a separate scale pulse loops.
 * Play resets the state and starts the pulse, Update counts the rest and then calls Swing once per
 * frame, and Swing returns to resting by itself. Stop ends both.
 */
#include "game/feedback/RedHit.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "game/feedback/CurrentTweens.h"

void RedHit::Play() {
    SetAngle(0);
    m_Play = true;
    m_PlayState = false;
    m_Timer = 0;
    m_Count = 0;
    ScaleTweenner();
}

void RedHit::Stop() {
    SetAngle(0);
    m_Timer = 0;
    m_Count = 0;
    m_Play = false;
    m_PlayState = false;
    pulse_.Kill();
}

void RedHit::ScaleTweenner() {
    // The pulse loops forever, so the old one is killed first; otherwise repeated Play calls would
    // stack pulses on one object.
    pulse_.Kill();
    Owner().SetLocalScale({1, 1, 1});
    if (engine::TweenRunner* tweens = CurrentTweens()) {
        pulse_ = tweens->ScaleLocal(Owner(), 1.2f, 0.4f)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .Handle();
    }
}

void RedHit::Update(float deltaTime) {
    if (!m_Play)
        return;
    if (!m_PlayState) {
        m_Timer += deltaTime;
        if (m_Timer >= m_WaitingTime) {
            m_PlayState = true;
            m_Timer = 0;
        }
        return;
    }
    Swing();
}

void RedHit::Swing() {
    if (m_Angle >= m_MaxAnagel) {
        m_ChangeValue = -std::fabs(m_ChangeValue);
        ++m_Count;
    } else if (m_Angle <= m_MinAngle) {
        m_ChangeValue = std::fabs(m_ChangeValue);
        ++m_Count;
    }
    m_Angle += m_ChangeValue;
    // With the defaults the turns at 30, -30, 30 and -30 bring m_Count to 4 = 2 * 2. The swing
    // then ends on the way up at angle 0, the first one smaller than the 3 degree step.
    if (m_Count == 2 * m_Times && std::fabs(m_Angle) < std::fabs(m_ChangeValue)) {
        m_Count = 0;
        m_PlayState = false;
        m_Timer = 0;
    }
    Owner().SetLocalRotation(m_Angle);
}

void RedHit::SetAngle(float degrees) {
    m_Angle = degrees;
    Owner().SetLocalRotation(degrees);
}
