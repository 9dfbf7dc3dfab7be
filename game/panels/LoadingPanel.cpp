/*
 * Covers the screen for a moment and keeps the board from ticking meanwhile. Show opens the cover
 * and schedules Close through m_CloseRoutine.
 */
#include "game/panels/LoadingPanel.h"

#include "engine/app/context.h"
#include "game/board/GamePlayManager.h"

namespace {

void SetBoardTick(bool on) {
    if (GamePlayManager* board = GamePlayManager::Instance())
        board->SetEnabled(on);
}

}  // namespace

void LoadingPanel::Open(std::function<void()> callBack, float dealy) {
    GameShow::Open(std::move(callBack), dealy);
    SetBoardTick(false);
}

void LoadingPanel::Close(std::function<void()> callBack, float dealy) {
    m_Dealy = dealy;
    FadeOut(std::move(callBack));
    // The tick resumes as the exit starts, not when it completes.
    SetBoardTick(true);
}

void LoadingPanel::Show(std::function<void()> callBack, float /*dealy*/) {
    Open(nullptr, 0);
    // Stopping the pending wait means that a second Show replaces the first, whose callback then
    // does not run.
    m_CloseRoutine.Stop();
    m_CloseRoutine = engine::Current().routines->WaitSeconds(
        Owner(), m_ShowTime, [this, callBack = std::move(callBack)] { Close(callBack, 0); });
}
