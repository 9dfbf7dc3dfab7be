#pragma once

#include <functional>

#include "game/panels/GameShow.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
class LocalizationLable;

// The continue offer: a timer bar slides down over m_WaitTime seconds while the seconds left
// count down in large digits, a warning (the digits in a warning colour) shows in the last
// m_ReturnTime seconds, and when the time is used up the round goes to game over. With ads off
// the continue is free, and the offer says so.
class ContinuePanel : public engine::Copyable<ContinuePanel, GameShow> {
  public:
    static constexpr int BottumPosY = -300;

    engine::Image* m_TimerImage = nullptr;
    engine::SceneObject* m_ReturnTimeImage = nullptr;
    float m_WaitTime = 5;
    float m_ReturnTime = 2;
    float m_Timer = 0;
    bool m_ShowTimer = false;
    // The seconds left, on the clock and on the warning.
    engine::TextLabel* m_Seconds = nullptr;
    engine::TextLabel* m_WarningSeconds = nullptr;
    // What the offer says and shows on its button: a video, or a free continue with ads off.
    LocalizationLable* m_Subtitle = nullptr;
    engine::Image* m_WatchIcon = nullptr;

    // Resets the countdown as the panel opens.
    void Refresh() override;
    void Close(std::function<void()> callBack, float dealy) override;
    // Runs (true) or freezes (false) the countdown.
    void TimerState(bool state);

    void Update(float deltaTime) override;

  private:
    void SetTimerY(float y);
    void ShowWarning(bool show);
    void ShowSeconds();
    void ShowOffer();
};
