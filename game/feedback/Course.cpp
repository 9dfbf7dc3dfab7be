/*
 * Pulses the finger's scale frame by frame while m_Play is set, and switches the highlight with
 * it. Init leaves everything stopped and hidden; Show only makes the objects visible, so Play is
 * needed as well.
 */
#include "game/feedback/Course.h"

#include <cmath>

#include "engine/scene/scene_object.h"

void Course::OnCopied(const engine::CopyMap& map) {
    m_Finger = map.Remap(m_Finger);
    m_Margin = map.Remap(m_Margin);
}

void Course::Init() {
    Stop();
    Hide();
}

void Course::Stop() {
    m_Play = false;
    if (m_Margin != nullptr)
        m_Margin->SetActive(false);
}

void Course::Show() {
    if (m_Margin != nullptr)
        m_Margin->SetActive(true);
    Owner().SetActive(true);
}

void Course::Hide() {
    Owner().SetActive(false);
}

// The bounds are tested before the step, so the pulse overshoots by up to one step: with range 1
// to 1.5 and step 0.25 it climbs to 1.75, then turns. Setting the sign through fabs, not negating
// it, keeps the direction stable while the value is still outside.
void Course::Animation() {
    if (m_Value > m_MaxValue)
        m_ChangeValue = -std::fabs(m_ChangeValue);
    else if (m_Value < m_MinValue)
        m_ChangeValue = std::fabs(m_ChangeValue);
    if (m_Finger != nullptr)
        m_Finger->SetLocalScale({m_Value, m_Value, m_Value});
    if (m_Margin != nullptr)
        m_Margin->SetActive(m_Value > (m_MinValue + m_MaxValue) / 2);
    m_Value += m_ChangeValue;
}

void Course::Update(float /*deltaTime*/) {
    if (m_Play)
        Animation();
}
