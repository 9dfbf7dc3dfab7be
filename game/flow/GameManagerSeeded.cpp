// Rounds started on a given seed: challenges (and replays).
#include <string>

#include "engine/base/log.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/FlowManagers.h"
#include "game/flow/GameManager.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"

using flow_managers::Board;
using flow_managers::Data;
using flow_managers::UI;

void GameManager::StartSeededRound(int mode, uint64_t seed) {
    if (!m_Resume) {
        m_SeededRoundAfterStartup = {mode, seed};
        return;
    }
    GamePlayManager& board = Board();
    const GameState state = board.State();
    if (Data().m_BrickCount > 0 || (state != GameState::None && state != GameState::GameOver)) {
        // A round waiting on the continue offer still counts towards the best score, as when
        // the app leaves it there.
        const int score = state == GameState::ContinueWait ? board.Score() : 0;
        UI().TimerState(false);
        Data().SaveDataForGameOver(score, 2, true);
    }
    engine::log::Info("GameManager: a round of mode " + std::to_string(mode) + " on seed " +
                      std::to_string(seed));
    board.ChangeState(GameState::None);
    board.SeedNextRound(seed);
    // The round starts once the open panels have closed, at once when none is open.
    const bool panelOpen = UI().UIState();
    Data().GameModeInit(mode);
    board.Show();
    board.RefreshInitInfo();
    if (panelOpen)
        UI().CloseCurrentPanel([] { Board().GameStartForWait(); }, 0);
    else
        board.GameStartForWait();
}

void GameManager::StartChallenge(const records::Challenge& challenge) {
    m_Challenge = challenge;
    StartSeededRound(challenge.mode, challenge.seed);
}

std::optional<records::Challenge> GameManager::ActiveChallenge() const {
    if (!m_Challenge || !m_Resume || Board().RoundSeed() != m_Challenge->seed)
        return std::nullopt;
    return m_Challenge;
}
