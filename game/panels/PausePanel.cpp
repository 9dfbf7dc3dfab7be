#include "game/panels/PausePanel.h"

#include <string>

#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"

void PausePanel::Refresh() {
    GamePlayManager* board = GamePlayManager::Instance();
    if (m_ScoreText != nullptr && board != nullptr)
        m_ScoreText->text = std::to_string(board->Score());
}

void PausePanel::Rank() {
    GameManager::Instance()->PauseRank();
}

void PausePanel::Home() {
    GameManager::Instance()->PuaseHome();
}

void PausePanel::Restart() {
    GameManager::Instance()->GameRestart();
}

void PausePanel::Continue() {
    GameManager::Instance()->PauseContinue();
}
