/*
 * Writes the board's score into the pause panel and passes each button press on as a PanelActions
 * call. The handlers change no state here, and Escape takes the same route as the resume button,
 * through Continue.
 */
#include "game/panels/PausePanel.h"

#include <string>

#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/panels/EscapeKey.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/RankingPanel.h"

void PausePanel::Refresh() {
    GamePlayManager* board = GamePlayManager::Instance();
    // Without a label or a board the text keeps what it last showed.
    if (m_ScoreText != nullptr && board != nullptr)
        m_ScoreText->text = std::to_string(board->Score());
}

void PausePanel::Update(float /*deltaTime*/) {
    // The ranking over it takes the key first, also while it slides out.
    const GameUIManager& ui = *GameUIManager::Instance();
    // The null test must come before Tweener, since m_Ranking may be unset.
    if (EscapeCloses(*this) && !ui.IsRankingOpen() &&
        (ui.m_Ranking == nullptr || !ui.m_Ranking->Tweener()))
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
