#include <string>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/FlowManagers.h"
#include "game/flow/GameManager.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"

using flow_managers::Board;
using flow_managers::Data;
using flow_managers::UI;
using Kind = records::ReplayEvent::Kind;

void GameManager::ApplyReplayEvent(const records::ReplayEvent& event) {
    switch (event.kind) {
        case Kind::Shot:
            Board().ScriptShot(event.value);
            return;
        case Kind::Pause:
            if (event.value == kVideoPause) {
                // The continue's video started: the board waits and the offer's timer stops
                // until the video's end; a replay has no video, so it says one played here.
                Board().ChangeState(GameState::Pause);
                UI().TimerState(false);
                UI().ShowTip("REPLAYVIDEO");
            } else if (event.value == kPromptPause) {
                HoldForPrompt();
            } else {
                GamePause();
            }
            return;
        case Kind::Resume:
            if (event.value == 1)
                AchievementContinue();
            else
                PauseContinue();
            return;
        case Kind::ContinueAccepted:
        case Kind::VideoSuccess:
            ContinueGameNow();
            return;
        case Kind::ContinueDeclined:
        case Kind::VideoFailure:
            ContinueToGameOverNow();
            return;
        case Kind::End:
            return;
    }
}

void GameManager::StartReplayRound(const records::Replay& replay) {
    // The replay plays on a copy of the store: what the round changes stays there.
    Data().GameModeInit(replay.mode);
    if (replay.mode == 2)
        Data().SelectLevel(replay.level);
    if (!Data().Course())
        Data().CompleteCourse();
    // A round paused for the replay stays in the player's save, and the board keeps it as it
    // stands to put back afterwards; the copy starts on an empty board, as the recorded round
    // did.
    if (Data().BrickCount() > 0)
        Data().SaveDataForGameOver(0, 2, true);
    UI().CloseCurrentPanel(nullptr, 0);
    GamePlayManager& board = Board();
    m_KeptRound.reset();
    if (board.CanKeepRound())
        m_KeptRound = board.KeepRound();
    board.SeedNextRound(replay.seed);
    board.m_ScriptedInput = true;
    board.Show();
    board.RefreshInitInfo();
    board.GameStartForWait();
}

void GameManager::ReplayFinished() {
    // The round stops where the recording ended; an offer or notice it ended on closes, and the
    // replay's end card shows.
    UI().TimerState(false);
    UI().CloseCurrentPanel(nullptr, 0);
    Board().Show();
    Board().ChangeState(GameState::GameOver);
}

void GameManager::SaveBeforeReplay() {
    SaveForAppState("GameManager: a replay starts");
}

void GameManager::LeaveReplay() {
    GamePlayManager& board = Board();
    board.m_ScriptedInput = false;
    board.ChangeState(GameState::None);
    // Back to the progress as stored (saved when the replay started), and to the screen the
    // replay was watched from: the ranking, over the paused round or over home.
    Data().Load();
    UI().CloseCurrentPanel(nullptr, 0);
    if (m_KeptRound)
        board.PutBack(*m_KeptRound);
    else
        board.RefreshInitInfo();
    if (m_KeptRound || Data().m_BrickCount > 0) {
        // The paused round waits behind the pause panel as it did: the kept one exactly, one
        // that could not be kept rebuilt from its save.
        board.Show();
        if (!m_KeptRound) {
            board.GameStartForWait();
            board.ChangeState(GameState::Pause);
        }
        m_KeptRound.reset();
        UI().OpenPasuePanel(
            [] {
                if (UI().UIState())
                    Board().Hide();
            },
            0);
    } else {
        UI().OpenHomePanel([] { Board().Show(); }, 0);
    }
    UI().OpenRankingPanel(nullptr, 0);
    // A challenge opened during the replay is offered now.
    if (m_PendingChallenge)
        StartChallenge(*m_PendingChallenge);
}
