#pragma once

#include <functional>

#include "game/panels/GameShow.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

// The continue offer: a timer bar slides down over m_WaitTime seconds, a warning shows in the
// last m_ReturnTime seconds, and when the time is used up the round goes to game over.
class ContinuePanel : public engine::Copyable<ContinuePanel, GameShow> {
  public:
    static constexpr int BottumPosY = -300;

    engine::Image* m_TimerImage = nullptr;
    engine::SceneObject* m_ReturnTimeImage = nullptr;
    float m_WaitTime = 5;
    float m_ReturnTime = 2;
    float m_Timer = 0;
    bool m_ShowTimer = false;

    // Resets the countdown as the panel opens.
    void Refresh() override;
    void Close(std::function<void()> callBack, float dealy) override;
    // Runs (true) or freezes (false) the countdown.
    void TimerState(bool state);

    void Update(float deltaTime) override;

  private:
    void SetTimerY(float y);
    void ShowWarning(bool show);
};
