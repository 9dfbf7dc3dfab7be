/*
 * Works out the current screen afresh from live state and stores nothing. CurrentScreen asks the
 * panels first, then the board through IsPlayingState, and last whether start-up has finished.
 * FlowScreenName turns the result into a fixed text.
 */
#include "game/flow/FlowScreen.h"

#include <utility>

#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/panels/AchievementPanel.h"
#include "game/panels/ContinuePanel.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/HomePanel.h"
#include "game/panels/LoadPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/PopPanel.h"

// False for None, Pause, ContinueWait and GameOver. GameManager::OnFocusLost relies on that, so a
// round already paused is not paused a second time.
bool IsPlayingState(GameState state) {
    switch (state) {
        case GameState::CourseHandle:
        case GameState::StartWait:
        case GameState::Handle:
        case GameState::Check:
        case GameState::Tween:
            return true;
        default:
            return false;
    }
}

FlowScreen CurrentScreen() {
    const GameUIManager& ui = *GameUIManager::Instance();
    const std::pair<const GameShow*, FlowScreen> screens[] = {
        {ui.m_Load, FlowScreen::Startup},      {ui.m_Pop, FlowScreen::Resume},
        {ui.m_Continue, FlowScreen::Continue}, {ui.m_Pause, FlowScreen::Paused},
        {ui.m_GameOver, FlowScreen::GameOver}, {ui.m_Achievement, FlowScreen::Achievement},
        {ui.m_Home, FlowScreen::Home},
    };
    for (const auto& [panel, screen] : screens) {
        // The first open panel wins, so the table's order is the priority; a null panel pointer is
        // skipped.
        if (panel != nullptr && panel->UIState())
            return screen;
    }
    if (IsPlayingState(GamePlayManager::Instance()->State()))
        return FlowScreen::Playing;
    // m_Resume turns true when start-up ends. Without this test, a moment before the load screen
    // opens would count as a panel change.
    return GameManager::Instance()->m_Resume ? FlowScreen::Changing : FlowScreen::Startup;
}

std::string_view FlowScreenName(FlowScreen screen) {
    switch (screen) {
        case FlowScreen::Startup:
            return "startup";
        case FlowScreen::Resume:
            return "resume";
        case FlowScreen::Home:
            return "home";
        case FlowScreen::Playing:
            return "playing";
        case FlowScreen::Paused:
            return "paused";
        case FlowScreen::Continue:
            return "continue";
        case FlowScreen::GameOver:
            return "gameover";
        case FlowScreen::Achievement:
            return "achievement";
        case FlowScreen::Changing:
            return "changing";
    }
    return "changing";
}
