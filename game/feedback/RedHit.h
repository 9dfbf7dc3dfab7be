#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

// The wiggling attention badge: rests m_WaitingTime seconds, then swings m_Times full swings
// between m_MinAngle and m_MaxAnagel by m_ChangeValue degrees a frame, ending upright, and
// rests again; a scale pulse runs throughout.
class RedHit : public engine::Copyable<RedHit, engine::Behaviour> {
  public:
    bool m_Play = false;
    // Swinging (true) or resting (false).
    bool m_PlayState = false;
    float m_Angle = 0;
    float m_MaxAnagel = 30;
    float m_MinAngle = -30;
    // Degrees a frame; the sign is the direction.
    float m_ChangeValue = 3;
    float m_Timer = 0;
    float m_WaitingTime = 5;
    // Direction reversals in the current swing.
    int m_Count = 0;
    int m_Times = 2;

    // A copy starts without the original's pulse.
    void OnCopied(const engine::CopyMap&) override { pulse_ = {}; }

    void Play();
    void Stop();
    // Restarts the scale pulse: 1 to 1.2 and back, 0.4 s each way.
    void ScaleTweenner();

    void Update(float deltaTime) override;
    void OnDisable() override { Stop(); }

  private:
    void Swing();
    void SetAngle(float degrees);

    engine::TweenHandle pulse_;
};
