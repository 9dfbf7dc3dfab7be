#pragma once

#include <functional>

#include "engine/tween/routines.h"
#include "game/panels/GameShow.h"

// The short cover shown before a video. While it is up the play board's frame tick is off.
class LoadingPanel : public engine::Copyable<LoadingPanel, GameShow> {
  public:
    float m_ShowTime = 0.5f;

    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;
    // Opens the cover and closes it m_ShowTime seconds later (a later Show restarts the wait);
    // `callBack` runs when the exit completes. `dealy` is not used.
    void Show(std::function<void()> callBack, float dealy);
    using GameShow::Show;

  private:
    engine::RoutineHandle m_CloseRoutine;
};
