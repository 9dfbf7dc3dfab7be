// Rounds started on a given seed: challenges (and replays).
#include <string>

#include "engine/base/log.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/FlowManagers.h"
#include "game/flow/GameManager.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"
#include "game/round/DailySeeds.h"

using flow_managers::Board;
using flow_managers::CloseOpenPanelsThen;
using flow_managers::Data;
using flow_managers::Records;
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
    // The tutorial's fixed brick would come before the seed's own: a round on a given seed
    // deals exactly that seed's bricks, so it counts the tutorial as done.
    if (!Data().Course())
        Data().CompleteCourse();
    board.ChangeState(GameState::None);
    board.SeedNextRound(seed);
    // The round starts once the open panels have closed, at once when none is open.
    const bool panelOpen = UI().UIState();
    Data().GameModeInit(mode);
    BeginRecordedRound();
    board.Show();
    board.RefreshInitInfo();
    if (panelOpen)
        CloseOpenPanelsThen([] { Board().GameStartForWait(); });
    else
        board.GameStartForWait();
}

void GameManager::StartDaily(int mode) {
    const uint64_t seed = rules::DailySeed(Records().Today(), mode);
    if (Records().m_Calls.dailyStarting)
        Records().m_Calls.dailyStarting(mode, seed);
    StartSeededRound(mode, seed);
}

void GameManager::StartChallenge(const records::Challenge& challenge) {
    if (Records().Watching()) {
        // A challenge opened during a replay waits for nothing: the replay is left first.
        m_PendingChallenge = challenge;
        Records().Playback()->Leave();
        return;
    }
    m_PendingChallenge = challenge;
    if (!m_Resume)
        return;  // start-up offers it once it has finished
    const GameState state = Board().State();
    const bool roundGoesOn =
        Data().m_BrickCount > 0 || (state != GameState::None && state != GameState::GameOver &&
                                    state != GameState::ContinueWait);
    if (!roundGoesOn) {
        StartPendingChallenge();
        return;
    }
    // The round being played, paused or waiting on the resume prompt is offered first, as the
    // resume prompt offers it: Continue plays it on and New game gives it up for the challenge.
    if (UI().ISPopOpen())
        return;
    Records().RecordAction(records::ReplayEvent::Kind::Pause, kPromptPause);
    HoldForPrompt();
    UI().OpenPopPanel(nullptr, 0);
}

void GameManager::HoldForPrompt() {
    Board().Show();
    Board().ChangeState(GameState::Pause);
    UI().CloseCurrentPanel(nullptr, 0);
}

void GameManager::StartPendingChallenge() {
    if (!m_PendingChallenge)
        return;
    m_Challenge = *m_PendingChallenge;
    m_PendingChallenge.reset();
    StartSeededRound(m_Challenge->mode, m_Challenge->seed);
}

std::optional<records::Challenge> GameManager::ActiveChallenge() const {
    if (!m_Challenge || !m_Resume || Board().RoundSeed() != m_Challenge->seed)
        return std::nullopt;
    return m_Challenge;
}
