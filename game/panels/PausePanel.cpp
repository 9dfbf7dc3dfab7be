/*
 * Writes the board's score into the pause panel and forwards its buttons to the bound flow. The
 * panel does not close itself here: each handler only starts an action, and Escape takes the same
 * path as the continue button.
 */
#include "game/panels/PausePanel.h"

#include <string>

#include "engine/app/context.h"
#include "engine/input/input.h"
#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/panels/GameUIManager.h"

void PausePanel::Refresh() {
    GamePlayManager* board = GamePlayManager::Instance();
    if (m_ScoreText != nullptr && board != nullptr)
        m_ScoreText->text = std::to_string(board->Score());
}

void PausePanel::Update(float /*deltaTime*/) {
    // Without a current engine context the input stays null and the key is ignored.
    const engine::Input* input = engine::HasCurrent() ? engine::Current().input : nullptr;
    if (input != nullptr && UIState() && !Tweener() && input->KeyWentDown("escape") &&
        !GameUIManager::Instance()->IsRankingOpen())
        Continue();
}

void PausePanel::Rank() {
    GameUIManager::Instance()->Actions().PauseRank();
}

void PausePanel::Home() {
    GameUIManager::Instance()->Actions().PuaseHome();
}

void PausePanel::Restart() {
    GameUIManager::Instance()->Actions().GameRestart();
}

void PausePanel::Continue() {
    GameUIManager::Instance()->Actions().PauseContinue();
}
