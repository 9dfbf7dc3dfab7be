// What the play board builds its round from: the round's setup and the stored round.
#include "game/progress/GameDataManager.h"

namespace {

// Only the hard mode has speed levels (the normal mode and the level mode have none).
constexpr int kHardMode = 1;

}  // namespace

void GameDataManager::CountBigValue(int value) {
    switch (value) {
        case 2048:
            m_process2048 += 1;
            return;
        case 4096:
            m_process4096 += 1;
            return;
        case 8192:
            m_process8192 += 1;
            return;
        default:
            return;
    }
}

RoundSetup GameDataManager::BoardRoundSetup() const {
    RoundSetup setup;
    setup.mode = m_GameMode;
    setup.tutorial = !m_Course;
    rules::Config& config = setup.config;
    config.hitValue = m_HitValue;
    config.combineValue = m_CombineValue;
    for (const ValuePer& row : m_ValueList)
        config.nextValues.push_back({row.Value, row.Per});
    config.speedLevels = m_GameMode == kHardMode;
    config.baseSpeed = m_DownSpeedDef;
    return setup;
}

SavedRound GameDataManager::SavedBoardRound() const {
    SavedRound stored;
    stored.resumed = m_BrickCount >= 1;
    stored.score = m_Score;
    stored.bestScore = m_MaxScore;
    stored.continueUsed = BoolContiueGame();
    BoardSnapshot& board = stored.board;
    if (stored.resumed) {
        board.columns = m_BricksInfo;
        board.downValue = m_DownValue;
        board.draws = m_StoredDraws;
    }
    board.brickNumDic = m_BrickNumDic;
    board.downSpeed = m_DownSpeed;
    board.noticeShown = m_isOpenAchieve;
    board.roundCoins = m_getMoney;
    return stored;
}
