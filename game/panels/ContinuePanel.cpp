#include "game/panels/ContinuePanel.h"

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"

void ContinuePanel::Refresh() {
    SetTimerY(0);
    m_ShowTimer = true;
    m_Timer = m_WaitTime;
    ShowWarning(false);
}

void ContinuePanel::Close(std::function<void()> callBack, float dealy) {
    ShowWarning(false);
    m_ShowTimer = false;
    GameShow::Close(std::move(callBack), dealy);
}

void ContinuePanel::TimerState(bool state) {
    m_ShowTimer = state;
}

void ContinuePanel::Update(float deltaTime) {
    if (!m_ShowTimer)
        return;
    // The loading cover switches the board's tick off; the countdown waits with it.
    GamePlayManager* board = GamePlayManager::Instance();
    if (board != nullptr && !board->Enabled())
        return;
    if (m_Timer > 0) {
        m_Timer -= deltaTime;
        SetTimerY((1 - m_Timer / m_WaitTime) * static_cast<float>(BottumPosY));
        if (m_Timer < m_ReturnTime)
            ShowWarning(true);
        return;
    }
    m_Timer = 0;
    m_ShowTimer = false;
    SetTimerY(static_cast<float>(BottumPosY));
    if (GameManager* flow = GameManager::Instance())
        flow->ContinueToGameOver();
}

void ContinuePanel::SetTimerY(float y) {
    if (m_TimerImage != nullptr)
        m_TimerImage->Owner().SetLocalPosition({0, y, 0});
}

void ContinuePanel::ShowWarning(bool show) {
    if (m_ReturnTimeImage != nullptr)
        m_ReturnTimeImage->SetActive(show);
}
