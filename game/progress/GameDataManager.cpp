/*
 * Holds the manager's start-up load, its mode and level switches and its small state changes. Init
 * builds the skin list from the catalogue and then runs Load, which copies stored values into the
 * fields, repairs negative counts and reads the stored board only when the brick count is at least
 * 1. After that the fields are the working copy. Some changes go to the store at once through
 * WriteNow, while others, such as the audio switch, wait in memory for the next full save.
 */
#include "game/progress/GameDataManager.h"
#include "game/progress/SaturatingAdd.h"

#include <algorithm>
#include <string>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "engine/store/store_value.h"
#include "game/core/debug_manager.h"
#include "game/progress/ComfortSettings.h"
#include "game/progress/SnapshotText.h"
#include "game/progress/StoredList.h"
#include "game/progress/StoredValue.h"
#include "game/skins/ConfigeManager.h"

namespace {

// Logs and returns null when there is no current context or it has no store, so callers must test
// the result before using it.
engine::SettingsStore* CurrentStore() {
    if (engine::HasCurrent() && engine::Current().store != nullptr)
        return engine::Current().store;
    DebugManager::Instance()->LogError("GameDataManager: no settings store");
    return nullptr;
}

void LogError(const std::string& message) {
    DebugManager::Instance()->LogError(message);
}

// Only a stored 1 counts as true; a stored 2 or -1 reads as false, just like 0.
bool Flag(const engine::SettingsStore& store, const char* key, int def) {
    return StoredInt(store, key, def) == 1;
}

}  // namespace

void GameDataManager::Init() {
    SceneSingleton::Init();
    m_SkinListState.clear();
    for (const auto& info : ConfigeManager::Instance()->Config()) {
        // The null test comes first because the search calls Type() on the entry.
        if (info == nullptr || std::ranges::any_of(m_SkinListState, [&](const auto& entry) {
                return entry.first == info->Type();
            })) {
            continue;  // the first entry of a skin wins
        }
        // A skin priced 0 starts out owned. LoadSkins later only turns ownership on, so free skins
        // stay owned whatever the store holds.
        m_SkinListState.emplace_back(info->Type(), info->Price() == 0);
    }
    // Must follow the loop: LoadSkins marks ownership on entries already in the list and adds none
    // of its own.
    Load();
}

void GameDataManager::Load() {
    // Cleared up front because LoadBoardSnapshot fills in only columns that have bricks, and does
    // not run at all without a stored round.
    m_BricksInfo.clear();
    const engine::SettingsStore* store = CurrentStore();
    // Called ahead of the null check, so the comfort settings get their Load call even when there
    // is no store.
    ComfortSettings::instance()->Load(store);
    if (store == nullptr)
        return;

    LoadSkins(*store);

    // The mode has to be read before the speeds further down, whose defaults depend on it.
    m_GameMode = StoredInt(*store, C_GAMEMODE, 0);
    m_GameLevel = StoredInt(*store, C_GAMELEVEL, 1);
    m_isOpenAchieve = StoredInt(*store, C_ISOPENACHIEVE, 0);

    // Older versions kept the best score under another key; the larger one wins.
    m_MaxScore = std::max(StoredInt(*store, C_MAXSCORE, 0), StoredInt(*store, C_OLDMAXSCORE, 0));

    // The fallback is the score already in memory, not 0 as for most counters here.
    m_Score = StoredInt(*store, C_SCORE, m_Score);
    m_Course = Flag(*store, C_COURSE, 0);
    m_Day = StoredInt(*store, C_DAY, 0);
    m_NormalMaxGameTimes = StoredInt(*store, C_NORMALMAXGAMETIMES, 0);
    m_HardMaxGameTimes = StoredInt(*store, C_HARDMAXGAMETIMES, 0);
    m_HardStartTimes = StoredInt(*store, C_HARDSTARTTIMES, 0);
    m_process2048 = StoredInt(*store, C_PROCESS_2048, 0);
    m_process4096 = StoredInt(*store, C_PROCESS_4096, 0);
    m_process8192 = StoredInt(*store, C_PROCESS_8192, 0);
    m_process_cover = Flag(*store, C_PROCESS_COVER, 0);
    m_VideoTime = StoredInt(*store, C_DAYTWOSEND, 0);
    m_GALoginState = StoredInt(*store, C_GALOGINSTATE, 0);
    m_GameDay = StoredInt(*store, C_GAMEDAY, 0);
    m_BoolContineGame = StoredInt(*store, C_BOOLCONTINUEGAME, 0);
    m_ContinueVideo = StoredInt(*store, C_CONTINUEVIDEO, 0);
    m_BigEndVideo = StoredInt(*store, C_BIGENDVIDEO, 0);
    m_ResumVideo = StoredInt(*store, C_RESUMEVIDEO, 0);
    m_PauseVideo = StoredInt(*store, C_PAUSEVIDEO, 0);
    m_OpenVideo = StoredInt(*store, C_OPENVIDEO, 0);
    m_ProcessOpen = StoredInt(*store, C_PROCESSOPEN, 0);
    m_ProcessFirstShoot = StoredInt(*store, C_PROCESSFIRSTSHOOT, 0);
    m_isFirstTouch = StoredInt(*store, C_FIRSTTOUCH, 0);

    // A login state of 0 becomes 1 in memory only; WriteRecord stores it with the next save.
    if (m_GALoginState == 0)
        m_GALoginState = 1;

    m_Money = StoredInt(*store, C_MONEY, 0);
    // The raw value is set aside and logged before the field is overwritten, so the message still
    // shows the negative number.
    if (m_Money < 0) {
        // Kept aside like every other unusable value before the next save writes 0 over it.
        store->KeepAside(C_MONEY);
        LogError("GameDataManager.Load stored \"MONEY\" = " + std::to_string(m_Money) +
                 " is negative; it becomes 0 and the stored value is kept aside");
        m_Money = 0;
    }
    m_getMoney = StoredInt(*store, C_GETMONEY, 0);
    m_Audio = Flag(*store, C_AUDIO, 1);
    m_PhoneShake = Flag(*store, C_PHONESHAKE, 1);
    m_Grade = Flag(*store, C_GRADE, 0);
    m_GradeTimer = StoredInt(*store, C_GRADETIMER, 0);
    m_AD = Flag(*store, C_AD, 1);

    const bool normalMode = m_GameMode == 0;
    // The harder mode's base speed is a property of the mode, so it must come back with it: a
    // round that ends after a restart falls back to this speed.
    if (m_GameMode == 1)
        m_DownSpeedDef = DefHardDownSpeed;
    // The stored speed wins over the mode's default, so a resumed round keeps the speed it had
    // reached. The hit value below has no stored copy and is always set from the mode.
    m_DownSpeed =
        StoredFloat(*store, C_DOWNSPEED, normalMode ? DefNormalDownSpeed : DefHardDownSpeed);
    m_HitValue = normalMode ? DefNormalHitValue : DefHardHitValue;
    m_CombineValue = m_CombineValueDef;

    m_DownValue = StoredFloat(*store, C_DOWNVALUE, 0.0f);
    m_BrickCount = StoredInt(*store, C_BRICKCOUNT, 0);
    if (m_BrickCount < 0) {
        store->KeepAside(C_BRICKCOUNT);
        LogError("GameDataManager.Load stored \"BRICKCOUNT\" = " + std::to_string(m_BrickCount) +
                 " is negative; it becomes 0");
        m_BrickCount = 0;
    }
    // With a count of 0 the column texts are not read, even if their keys still exist, because the
    // end of a round resets the count and leaves those keys behind.
    if (m_BrickCount >= 1)
        LoadBoardSnapshot(*store);
}

void GameDataManager::LoadBoardSnapshot(const engine::SettingsStore& store) {
    int storedBricks = 0;  // as the column texts hold them, before any repair
    int bricks = 0;
    for (int column = 0; column < 5; ++column) {
        const std::string key = std::to_string(column);
        const std::string text = StoredString(store, key.c_str(), "");
        if (text.empty())
            continue;
        // Two counts are kept: pieces found in the text and bricks that ReadColumnText returns. If
        // BRICKCOUNT is 5 and the texts hold 5 pieces but only 4 bricks come back, no mismatch is
        // logged and the board has 4.
        storedBricks += static_cast<int>(SplitStoredList(text).size());
        std::vector<int> values = ReadColumnText(key, text, kMaxColumnBricks);
        if (values.empty())
            continue;
        bricks += static_cast<int>(values.size());
        m_BricksInfo[column] = std::move(values);
    }
    m_BrickNumDic = ReadBrickNumText(StoredString(store, C_BRICKNUMDIC, ""));
    const std::string drawsText = StoredString(store, C_ROUNDDRAWS, "");
    m_StoredDraws = ReadRoundDrawsText(drawsText);
    if (drawsText.empty()) {
        engine::log::Warn(
            "GameDataManager.Load: the stored round was saved without its seed; it "
            "goes on with draws from a new one");
    } else if (!m_StoredDraws) {
        LogError("GameDataManager.Load stored \"ROUNDDRAWS\" = \"" + engine::LoggedText(drawsText) +
                 "\" is not a seed, two counts and the steps played; the round goes on with "
                 "draws from a new seed");
    }
    if (storedBricks != m_BrickCount) {
        LogError("GameDataManager.Load stored \"BRICKCOUNT\" = " + std::to_string(m_BrickCount) +
                 " does not match the " + std::to_string(storedBricks) +
                 " bricks of the stored columns; the columns count");
    }
    // Can end at 0 when no column yields a brick; SavedBoardRound then reports no round to resume.
    m_BrickCount = bricks;
}

void GameDataManager::Clear() {
    if (engine::SettingsStore* store = CurrentStore())
        store->DeleteAll();
}

// Stores one value immediately, outside the save batch. A failed write is logged and the field
// keeps its new value.
void GameDataManager::WriteNow(const char* key, int value) const {
    engine::SettingsStore* store = CurrentStore();
    if (store != nullptr && !store->SetInt(key, value)) {
        LogError(std::string("GameDataManager: could not store \"") + key + "\"");
    }
}

// WriteRecord does not include COURSE, so the flag is written here at once.
void GameDataManager::CompleteCourse() {
    m_Course = true;
    WriteNow(C_COURSE, 1);
}

// Changes memory only; the switch reaches the store with the next WriteRecord.
void GameDataManager::AudioState(bool state) {
    m_Audio = state;
}
void GameDataManager::PhoneShakeState(bool state) {
    m_PhoneShake = state;
}
void GameDataManager::NoAD() {
    m_AD = false;
}
void GameDataManager::GradeIt() {
    m_Grade = true;
}

void GameDataManager::GAOpen() {
    m_ProcessOpen = 1;
    WriteNow(C_PROCESSOPEN, 1);
}

void GameDataManager::GAFirstShoot() {
    m_ProcessFirstShoot = 1;
    WriteNow(C_PROCESSFIRSTSHOOT, 1);
}

void GameDataManager::GAFirstTouch() {
    m_isFirstTouch = 1;
    WriteNow(C_FIRSTTOUCH, 1);
}

// Choosing the current mode again returns early, so the speed a round has reached is not reset.
void GameDataManager::GameModeInit(int mode) {
    if (mode == m_GameMode)
        return;
    m_GameMode = mode;
    WriteNow(C_GAMEMODE, mode);
    switch (mode) {
        case 0:
            // The base speed changes together with the current speed, since WriteNoSnapshot
            // returns to the base when a round ends.
            m_DownSpeedDef = DefNormalDownSpeed;
            m_HitValue = DefNormalHitValue;
            m_DownSpeed = DefNormalDownSpeed;
            break;
        case 1:
            m_DownSpeedDef = DefHardDownSpeed;
            m_HitValue = DefHardHitValue;
            m_DownSpeed = DefHardDownSpeed;
            break;
        // Mode 2 leaves the base speed, hit value and current speed as they are.
        case 2:
            break;
        default:
            LogError("GameModeInit 错误的游戏模式id");
            break;
    }
}

void GameDataManager::ComingNextLevel() {
    // At MaxLevel nothing changes and nothing is written; from 49 the level goes to 50 and stops
    // there.
    if (m_GameLevel >= MaxLevel)
        return;
    ++m_GameLevel;
    WriteNow(C_GAMELEVEL, m_GameLevel);
}

void GameDataManager::SelectLevel(int num) {
    if (num > MaxLevel)
        LogError("GameDataManager.SelectLevel error param num ");
    m_GameLevel = num;
    WriteNow(C_GAMELEVEL, m_GameLevel);
}

// A 0 in either field means there is no day to compare, which counts as the same day. Days 3 and 4
// differ, while 0 and 4 do not.
bool GameDataManager::CommonDay() const {
    return m_Day == 0 || m_GameDay == 0 || m_Day == m_GameDay;
}

int GameDataManager::GameDay() const {
    return 1;
}

bool GameDataManager::MeetDayTwoCondition() {
    SaturatingAdd(m_VideoTime, 1);
    return false;
}

void GameDataManager::refreshDataEveryday() {}

// Works on the caller's field by reference, so the new count stays for the next save. A counter at
// 4 returns 5 on a common day and 1 otherwise.
int GameDataManager::CountShowing(int& counter) {
    SaturatingAdd(counter, 1);
    if (!CommonDay())
        counter = 1;
    return counter;
}
