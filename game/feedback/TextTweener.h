#pragma once

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// A pulsing text: the scale of m_Object swings between its bounds by a fixed step per frame,
// for m_Time seconds (-1: until stopped) after m_Delay seconds.
class TextTweener : public engine::Copyable<TextTweener, engine::Behaviour> {
  public:
    engine::SceneObject* m_Object = nullptr;
    bool m_Play = false;
    float m_MinValue = 1;
    float m_MaxValue = 1;
    // Scale step per frame; its sign is the direction.
    float m_ChangeValue = 1;
    float m_Value = 1;
    float m_Time = -1;
    float m_Delay = 0;
    float m_Timer = 0;
    float m_DelayTimer = 0;
    bool m_PlayState = true;

    void OnCopied(const engine::CopyMap& map) override;

    void Init();
    void Play();
    void Stop();
    // Starts the pulse for `time` seconds (-1: endless) after `delay` and shows the widget.
    void Show(float time, float delay);
    void Hide();
    void Animation();

    void Update(float deltaTime) override;
};
