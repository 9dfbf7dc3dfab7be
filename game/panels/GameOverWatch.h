#pragma once

#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/routines.h"
#include "engine/tween/tween.h"
#include "game/panels/GameShow.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

// The video-not-ready notice over the home or game-over panel: a spinner, a tip, and a close
// button that shows after 3 seconds.
class GameOverWatch : public engine::Copyable<GameOverWatch, GameShow> {
  public:
    static constexpr float kCloseButtonDelay = 3;
    static constexpr float kSpinTime = 2;

    engine::SceneObject* m_close = nullptr;
    engine::TextLabel* m_fetchTip = nullptr;
    engine::SceneObject* m_loading = nullptr;
    engine::SceneObject* m_chrysanthemum = nullptr;
    engine::TweenHandle loadingTweener;
    engine::Ease ease = engine::Ease::Linear;
    bool m_bfetch = false;

    // Opens (with no callback and no delay) only over the home or game-over panel.
    void Open(std::function<void()> callBack, float dealy) override;
    // Closes with no callback and no delay.
    void Close(std::function<void()> callBack, float dealy) override;
    void OnClickCloseWatch();

  private:
    void WaitForVideo();

    engine::RoutineHandle m_CloseButtonRoutine;
    engine::RoutineHandle m_VideoWaitRoutine;
};
