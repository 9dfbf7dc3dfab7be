/*
 * Pulses the scale of a scene object frame by frame. Show resets both timers and starts the run;
 * Update then lets a frame through to Animation only once the delay has passed and while the run
 * time lasts. Play and Stop switch that gate and leave the timers alone.
 */
#include "game/feedback/TextTweener.h"

#include <cmath>

#include "engine/scene/scene_object.h"

void TextTweener::OnCopied(const engine::CopyMap& map) {
    m_Object = map.Remap(m_Object);
}

void TextTweener::Init() {
    m_Play = false;
    Hide();
}

void TextTweener::Play() {
    m_Play = true;
}

void TextTweener::Stop() {
    m_Play = false;
}

void TextTweener::Show(float time, float delay) {
    m_Timer = 0;
    m_DelayTimer = 0;
    m_Time = time;
    m_Delay = delay;
    m_Play = true;
    m_Value = 1;
    Owner().SetActive(true);
}

void TextTweener::Hide() {
    Owner().SetActive(false);
}

void TextTweener::Animation() {
    // The sign is forced, not flipped, so a value still outside a bound after one step keeps
    // heading back instead of turning round again.
    if (m_Value > m_MaxValue) {
        m_ChangeValue = -std::fabs(m_ChangeValue);
    } else if (m_Value < m_MinValue) {
        m_ChangeValue = std::fabs(m_ChangeValue);
    }
    if (m_Object != nullptr)
        m_Object->SetLocalScale({m_Value, m_Value, m_Value});
    m_Value += m_ChangeValue;
}

void TextTweener::Update(float deltaTime) {
    if (!m_Play)
        return;
    m_PlayState = (m_Delay == 0 || m_DelayTimer >= m_Delay) && (m_Time == -1 || m_Timer < m_Time);
    m_DelayTimer += deltaTime;
    if (!m_PlayState)
        return;
    m_Timer += deltaTime;
    Animation();
    if (m_Timer >= m_Time && m_Object != nullptr) {
        m_Object->SetLocalScale({m_Value, m_Value, m_Value});
    }
}
