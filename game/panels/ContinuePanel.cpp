#include "game/panels/ContinuePanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/ConfigeManager.h"

namespace {

constexpr const char* kVideoSubtitle = "CONTINUEWATCH";
constexpr const char* kFreeSubtitle = "CONTINUEFREE";
constexpr const char* kVideoIcon = "IconVideo";
constexpr const char* kFreeIcon = "IconPlay";

}  // namespace

void ContinuePanel::Refresh() {
    SetTimerY(0);
    m_ShowTimer = true;
    m_Timer = m_WaitTime;
    ShowWarning(false);
    ShowSeconds();
    ShowOffer();
}

// The digits leave as they stand: the warning's red "1" when the time ran out, never the clock.
void ContinuePanel::Close(std::function<void()> callBack, float dealy) {
    m_ShowTimer = false;
    // The dimmer (the first fade entry) stays until the offer is gone, so the next screen (game
    // over, or play) takes over without a bare frame of the board in between.
    WithFirstEntryHeld(m_ShowAphlaList, [&] { GameShow::Close(std::move(callBack), dealy); });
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
        ShowSeconds();
        return;
    }
    m_Timer = 0;
    m_ShowTimer = false;
    SetTimerY(static_cast<float>(BottumPosY));
    GameUIManager::Instance()->Actions().ContinueToGameOver();
}

void ContinuePanel::SetTimerY(float y) {
    if (m_TimerImage != nullptr)
        m_TimerImage->Owner().SetLocalPosition({0, y, 0});
}

// The red warning takes the clock's place: one digit shows, never both over each other.
void ContinuePanel::ShowWarning(bool show) {
    if (m_ReturnTimeImage != nullptr)
        m_ReturnTimeImage->SetActive(show);
    if (m_Seconds != nullptr)
        m_Seconds->Owner().SetActive(!show);
}

// Whole seconds left, rounded up: 5 when the offer opens, 1 in its last second and as it ends
// (the countdown never shows a 0).
void ContinuePanel::ShowSeconds() {
    const int seconds = std::max(1, static_cast<int>(std::ceil(m_Timer)));
    for (engine::TextLabel* label : {m_Seconds, m_WarningSeconds}) {
        if (label != nullptr)
            label->text = std::to_string(seconds);
    }
}

void ContinuePanel::ShowOffer() {
    const GameDataManager* data = GameDataManager::Instance();
    const bool free = data != nullptr && !data->AD();
    if (m_Subtitle != nullptr)
        ShowKey(*m_Subtitle, free ? kFreeSubtitle : kVideoSubtitle);
    if (m_WatchIcon != nullptr) {
        if (auto sprite =
                ConfigeManager::Instance()->GetSpriteByName(free ? kFreeIcon : kVideoIcon))
            m_WatchIcon->sprite = std::move(sprite);
    }
}
