#include "game/flow/GameManager.h"

#include "game/board/GamePlayManager.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"

void GameManager::GameOver() {
    m_Calls.emplace_back("GameOver");
    GamePlayManager* board = GamePlayManager::Instance();
    GameDataManager::Instance()->SaveDataForGameOver(board->Score(), 2, board->BoolContinueGame());
    board->ChangeState(GameState::GameOver);
}

void GameManager::OpenContinuePanel() {
    m_Calls.emplace_back("OpenContinuePanel");
    GamePlayManager::Instance()->ChangeState(GameState::ContinueWait);
}

void GameManager::StopCourse() {
    m_Calls.emplace_back("StopCourse");
    GameUIManager::Instance()->StopCourse();
}

void GameManager::CompleteCourse() {
    m_Calls.emplace_back("CompleteCourse");
    GameDataManager* data = GameDataManager::Instance();
    if (data->m_ProcessFirstShoot == 0)
        data->GAFirstShoot();
    data->CompleteCourse();
    GameUIManager::Instance()->HideCourse();
}
