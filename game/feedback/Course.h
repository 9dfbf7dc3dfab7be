#pragma once

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// The tutorial finger: its scale pulses between m_MinValue and m_MaxValue by m_ChangeValue a
// frame, and the highlight shows while the finger is in the upper half of the pulse.
class Course : public engine::Copyable<Course, engine::Behaviour> {
  public:
    engine::SceneObject* m_Finger = nullptr;
    engine::SceneObject* m_Margin = nullptr;
    bool m_Play = false;
    float m_MinValue = 1;
    float m_MaxValue = 1;
    // Scale step per frame; the sign is the direction.
    float m_ChangeValue = 1;
    float m_Value = 1;

    void OnCopied(const engine::CopyMap& map) override;

    void Init();
    void Play() { m_Play = true; }
    // Stops the pulse and hides the highlight.
    void Stop();
    void Show();
    void Hide();
    void Animation();

    void Update(float deltaTime) override;
};
