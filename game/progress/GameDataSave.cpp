/*
 * Writes the whole record to the settings store as one batch, both when the app pauses and when a
 * round ends. The in-memory fields are updated first, then the batch stores the general record
 * followed by either the last board taken or an empty-round state. The snapshot writers also copy
 * the board into the fields, so memory describes the same round as the store. A round's end
 * additionally asks the store for a checkpoint once the batch has succeeded.
 */
#include <algorithm>
#include <string>
#include "game/progress/SaturatingAdd.h"

#include "engine/app/context.h"
#include "engine/store/settings_store.h"
#include "game/core/debug_manager.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/SnapshotText.h"

// A pause is a save with state 0: the round goes on, and neither the games played nor the best
// score change.
void GameDataManager::SaveDataForAppPause(int score, bool continuegame) {
    SaveDataForGameOver(score, 0, continuegame);
}

void GameDataManager::SaveDataForGameOver(int score, int state, bool continueGame) {
    const bool roundGoesOn = state == 0;
    m_BoolContineGame = continueGame ? 1 : 0;
    if (!roundGoesOn) {
        m_BoolContineGame = 0;
        // Tests the argument, because the field was just cleared. State 2 with continueGame true
        // counts nothing; state 2 without it, or state 1 either way, counts one game.
        if (state == 1 || !continueGame) {
            // Mode 0 has its own counter; every other mode adds to the hard one.
            SaturatingAdd(m_GameMode == 0 ? m_NormalMaxGameTimes : m_HardMaxGameTimes, 1);
            SaturatingAdd(m_GradeTimer, 1);
        }
    }
    // The best score moves only when a round ends; until then the running score is kept for
    // resuming.
    if (roundGoesOn) {
        m_Score = score;
    } else {
        m_Score = 0;
        m_MaxScore = std::max(score, m_MaxScore);
    }
    // Must be 0 before saveGamingMap, which adds each column's size to it; otherwise the previous
    // save's bricks would be counted again.
    m_BrickCount = 0;

    // The fields above have already changed, so without a store the result still stands in memory.
    engine::SettingsStore* store = engine::HasCurrent() ? engine::Current().store : nullptr;
    if (store == nullptr) {
        DebugManager::Instance()->LogError(
            "GameDataManager.SaveDataForGameOver: no settings store");
        return;
    }
    const BoardSnapshot board = roundGoesOn ? m_TakenBoard : BoardSnapshot{};
    // Single writes are not checked; success is judged by the batch's result alone.
    const bool stored = store->Batch([&](engine::SettingsStore& batch) {
        batch.SetInt(C_BOOLCONTINUEGAME, m_BoolContineGame);
        batch.SetInt(C_SCORE, m_Score);
        WriteRecord(batch);
        if (roundGoesOn) {
            WriteSnapshot(batch, board);
        } else {
            WriteNoSnapshot(batch);
        }
        if (m_SaveAlso)
            m_SaveAlso(batch, roundGoesOn);
    });
    NoteSaveResult(stored);
    // The end of a round is made durable on its own, so that damage to the store's log can
    // cost at most the round being played.
    if (stored && !roundGoesOn)
        store->Checkpoint();
}

void GameDataManager::NoteSaveResult(bool stored) {
    // Only a change of state is logged. The first failure sets m_SaveFailing, further failures
    // return here, and the next success logs once and clears it.
    if (stored == !m_SaveFailing)
        return;
    m_SaveFailing = !stored;
    DebugManager::Instance()->LogError(
        stored ? "GameDataManager.SaveDataForGameOver: saves are stored again"
               : "GameDataManager.SaveDataForGameOver: the settings store did not take the save; "
                 "the stored record is unchanged (later failures are not logged until a save "
                 "is stored)");
}

// Holds the values that do not depend on the board. Mode, level, course and first touch are
// absent, as WriteNow stores them when they change.
void GameDataManager::WriteRecord(engine::SettingsStore& store) const {
    store.SetInt(C_MAXSCORE, m_MaxScore);
    store.SetInt(C_CONTINUEVIDEO, m_ContinueVideo);
    store.SetInt(C_BIGENDVIDEO, m_BigEndVideo);
    store.SetInt(C_RESUMEVIDEO, m_ResumVideo);
    store.SetInt(C_PAUSEVIDEO, m_PauseVideo);
    store.SetInt(C_OPENVIDEO, m_OpenVideo);
    store.SetInt(C_GALOGINSTATE, m_GALoginState);
    store.SetInt(C_NORMALMAXGAMETIMES, m_NormalMaxGameTimes);
    store.SetInt(C_HARDMAXGAMETIMES, m_HardMaxGameTimes);
    store.SetInt(C_HARDSTARTTIMES, m_HardStartTimes);
    store.SetInt(C_DAY, m_Day);
    store.SetInt(C_MONEY, m_Money);
    store.SetInt(C_GRADE, m_Grade ? 1 : 0);
    store.SetInt(C_GRADETIMER, m_GradeTimer);
    store.SetInt(C_AD, m_AD ? 1 : 0);
    store.SetInt(C_AUDIO, m_Audio ? 1 : 0);
    store.SetInt(C_PHONESHAKE, m_PhoneShake ? 1 : 0);
    store.SetString(C_USESKIN, SkinTypeName(m_UseSkinType));
    store.SetInt(C_PROCESSOPEN, m_ProcessOpen);
    store.SetInt(C_PROCESSFIRSTSHOOT, m_ProcessFirstShoot);
    store.SetInt(C_PROCESS_2048, m_process2048);
    store.SetInt(C_PROCESS_4096, m_process4096);
    store.SetInt(C_PROCESS_8192, m_process8192);
    store.SetInt(C_PROCESS_COVER, m_process_cover ? 1 : 0);
    store.SetInt(C_GAMEDAY, m_GameDay);
    store.SetInt(C_DAYTWOSEND, m_VideoTime);
    store.SetString(C_UNLOCKSKIN, UnlockSkinText());
}

void GameDataManager::WriteSnapshot(engine::SettingsStore& store, const BoardSnapshot& board) {
    // Has to run before BRICKCOUNT is written, since it computes the total.
    saveGamingMap(store, board);
    saveGamingMergeNum(store, board);
    m_DownValue = board.downValue;
    m_DownSpeed = board.downSpeed;
    m_isOpenAchieve = board.noticeShown;
    m_getMoney = board.roundCoins;
    store.SetInt(C_BRICKCOUNT, m_BrickCount);
    store.SetFloat(C_DOWNVALUE, m_DownValue);
    store.SetFloat(C_DOWNSPEED, m_DownSpeed);
    store.SetInt(C_ISOPENACHIEVE, m_isOpenAchieve);
    store.SetInt(C_GETMONEY, m_getMoney);
    m_StoredDraws = board.draws;
    // A board without draws removes the key, so an earlier round's seed is never paired with this
    // board.
    if (board.draws)
        store.SetString(C_ROUNDDRAWS, RoundDrawsText(*board.draws));
    else
        store.DeleteKey(C_ROUNDDRAWS);
}

void GameDataManager::saveGamingMap(engine::SettingsStore& store, const BoardSnapshot& board) {
    // A column the board has no list for has no key.
    m_BricksInfo.clear();
    for (int column = 0; column < 5; ++column) {
        const std::string key = std::to_string(column);
        const auto it = board.columns.find(column);
        if (it == board.columns.end()) {
            store.DeleteKey(key);
            continue;
        }
        // An empty column is stored as a text but left out of m_BricksInfo, matching what Load
        // builds. Columns of 3 and 2 bricks bring the count to 5.
        store.SetString(key, ColumnText(it->second));
        m_BrickCount += static_cast<int>(it->second.size());
        if (!it->second.empty())
            m_BricksInfo[column] = it->second;
    }
}

void GameDataManager::saveGamingMergeNum(engine::SettingsStore& store, const BoardSnapshot& board) {
    store.SetString(C_BRICKNUMDIC, BrickNumText(board.brickNumDic));
    m_BrickNumDic = board.brickNumDic;
}

// The column and brick-number keys stay in the store; the BRICKCOUNT of 0 is what stops Load from
// reading them.
void GameDataManager::WriteNoSnapshot(engine::SettingsStore& store) {
    m_DownValue = 0.0f;
    // The next round starts from the mode's base speed, not from the speed this one reached.
    m_DownSpeed = m_DownSpeedDef;
    m_isOpenAchieve = 0;
    m_getMoney = 0;
    store.SetInt(C_BRICKCOUNT, 0);
    store.SetFloat(C_DOWNVALUE, 0.0f);
    store.SetFloat(C_DOWNSPEED, m_DownSpeed);
    store.SetInt(C_ISOPENACHIEVE, 0);
    store.SetInt(C_GETMONEY, 0);
    m_StoredDraws.reset();
    store.DeleteKey(C_ROUNDDRAWS);
}
