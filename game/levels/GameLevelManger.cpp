/*
 * Turns the rows of the level table into the state of one current level and tests whether a board
 * meets that level's mission. Init loads the table and then, if the stored mode is 2 and the
 * stored level is not 0, RefreshLevelData copies that level's row into the m_Cur members and
 * m_MissionData. Both CheckGameWin overloads read only what was left there, so the table must be
 * loaded before a refresh, and a refresh must precede a meaningful win test. Wrongly authored data
 * is logged and play goes on.
 */
#include "game/levels/GameLevelManger.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "game/core/debug_manager.h"
#include "game/core/read_json.h"
#include "game/progress/GameDataManager.h"

namespace {

constexpr int kLevelMode = 2;
void LogLevelError(const std::string& message) {
    DebugManager::Instance()->LogError(GameLevelManger::LogDebug + message);
}

// The entries of a "," list; an empty entry is 0. An entry that is not a decimal integer is
// authored wrongly: it counts 0 and is logged.
std::vector<int> ReadCommaList(std::string_view text, std::string_view field, int level) {
    std::vector<int> entries;
    size_t start = 0;
    // The "<=" lets a trailing comma yield a last empty entry: "5," gives 5 and 0, and an empty
    // text gives a single 0. Positions matter to the callers, so no entry may be skipped.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        const std::string_view entry = text.substr(start, comma - start);
        int value = 0;
        if (!entry.empty()) {
            const auto [ptr, error] =
                std::from_chars(entry.data(), entry.data() + entry.size(), value);
            // from_chars stops at the first character it can't use and still reports success, so
            // "12x" would pass as 12 without the test of ptr. A leading space or an out-of-range
            // number is refused here too.
            if (error != std::errc() || ptr != entry.data() + entry.size()) {
                LogLevelError("RefreshLevelData level " + std::to_string(level) + " " +
                              std::string(field) + " entry \"" + std::string(entry) +
                              "\" is not a number; it counts 0");
                // Needed because a partly read entry such as "12x" has already left 12 in value.
                value = 0;
            }
        }
        entries.push_back(value);
        start = comma + 1;
    }
    return entries;
}

}  // namespace

void GameLevelManger::Init() {
    SceneSingleton::Init();
    LoadJsonData();
    initGameLevelData();
}

void GameLevelManger::LoadJsonData() {
    m_levelData.clear();
    const auto table = ReadJson::GetT<ShootLevelJson>("Level");
    // Without a table m_levelData stays empty, so LevelCount() is 0 and RefreshLevelData refuses
    // every number.
    if (table == nullptr || !table->Data)
        return;
    for (const ShootLevel& row : *table->Data) {
        if (!m_levelData.emplace(row.Level, row).second) {
            LogLevelError("LoadJsonData level " + std::to_string(row.Level) +
                          " appears twice; the first row is kept");
        }
    }
}

void GameLevelManger::initGameLevelData() {
    m_CurValuePercent.clear();
    m_CurBricksDic.clear();
    m_MissionData.clear();
    const GameDataManager* data = GameDataManager::Instance();
    if (data->GameMode() == kLevelMode && data->GameLevel() != 0) {
        RefreshLevelData(data->GameLevel());
    }
}

void GameLevelManger::RefreshLevelData(int levelNum) {
    // The count bounds the number but doesn't prove that the row exists: with rows 1, 2 and 4 the
    // count is 3, so level 3 passes here and is caught by the lookup below.
    if (levelNum < 1 || levelNum > LevelCount()) {
        LogLevelError("GetLevelData args is error, value = " + std::to_string(levelNum));
        return;
    }
    const auto found = m_levelData.find(levelNum);
    if (found == m_levelData.end()) {
        LogLevelError("GetLevelData m_levelData has not key, value = " + std::to_string(levelNum));
        return;
    }
    const ShootLevel& level = found->second;
    // Both checks come before the first assignment, so a refused number leaves the previous
    // level's state untouched.
    m_CurLevel = levelNum;
    m_CurSpeedLevel = level.Speedlevel;

    // Ordered by brick value, because the loop below pairs index k with the value 2 << k: k = 0 is
    // 2 and k = 12 is 8192.
    const int weights[GameDataManager::kCountedValues] = {
        level.N2,   level.N4,   level.N8,    level.N16,   level.N32,   level.N64,  level.N128,
        level.N256, level.N512, level.N1024, level.N2048, level.N4096, level.N8192};
    m_CurValuePercent.clear();
    for (int k = 0; k < GameDataManager::kCountedValues; ++k)
        m_CurValuePercent.push_back({2 << k, weights[k]});

    m_CurBricksDic.clear();
    if (level.Picture.empty()) {
        LogLevelError("RefreshLevelData json data Picture error,value =" + level.Picture);
        return;
    }
    const std::vector<int> cells = ReadCommaList(level.Picture, "Picture", levelNum);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells arrive row by row, so appending in order makes the position inside a column its
        // row. Cell 7 goes to column 2 (7 % 5) as its second entry, row 1.
        m_CurBricksDic[static_cast<int>(i % kColumns)].push_back(cells[i]);
    }

    m_CurOverTime = level.Time;
    m_CurMission = level.type;
    if (level.detail.empty()) {
        LogLevelError("RefreshLevelData level.detail IsNullOrEmpty");
        return;
    }
    // m_CurMission must already be set, since ReadMissionData chooses by it how to read the
    // entries.
    ReadMissionData(ReadCommaList(level.detail, "detail", levelNum));
    m_CurReward = level.Reward;
}

void GameLevelManger::ReadMissionData(const std::vector<int>& entries) {
    m_MissionData.clear();
    switch (m_CurMission) {
        case Missiontype::Mergenum:
        case Missiontype::Existnum:
            if (entries.size() % 2 != 0)
                LogLevelError("RefreshLevelData level.detail error 不是偶数");
            // Testing i + 1 drops an unpaired last entry: "8,2,16" stores 8 -> 2 and ignores the
            // 16. If a value is repeated, its later pair wins.
            for (size_t i = 0; i + 1 < entries.size(); i += 2) {
                m_MissionData[entries[i]] = entries[i + 1];
            }
            break;
        case Missiontype::Position:
            for (size_t i = 0; i < entries.size(); ++i) {
                // Here the map's key is the cell number, not a brick value as in the pair
                // missions.
                m_MissionData[static_cast<int>(i)] = entries[i];
            }
            if (entries.size() > static_cast<size_t>(kCells)) {
                LogLevelError("RefreshLevelData level.detail 数据过多");
            }
            break;
        default:
            break;
    }
}

bool GameLevelManger::CheckGameWin() const {
    if (GameDataManager::Instance()->GameMode() != kLevelMode)
        return false;
    return CheckGameWin(GameDataManager::Instance()->TakenBoard());
}

bool GameLevelManger::CheckGameWin(const BoardSnapshot& board) const {
    if (GameDataManager::Instance()->GameMode() != kLevelMode)
        return false;
    switch (m_CurMission) {
        case Missiontype::Position:
            for (const auto& [cell, required] : m_MissionData) {
                // A 0 sets no demand on its cell, so whatever lies there is accepted.
                if (required == 0)
                    continue;
                const auto column = board.columns.find(cell % kColumns);
                const size_t row = static_cast<size_t>(cell / kColumns);
                // The size test must come before the indexing, as a column may hold fewer rows
                // than the mission asks about. Cell 12 is column 2, row 2, and needs at least
                // three entries there.
                if (column == board.columns.end() || column->second.size() <= row ||
                    column->second[row] != required) {
                    return false;
                }
            }
            return true;
        case Missiontype::Mergenum:
            for (int k = 0; k < GameDataManager::kCountedValues; ++k) {
                const int value = 2 << k;
                const auto required = m_MissionData.find(value);
                if (required == m_MissionData.end())
                    continue;
                const auto count = board.brickNumDic.find(value);
                // brickNumDic has no entry for some values; those count as 0 made.
                const int made = count == board.brickNumDic.end() ? 0 : count->second;
                if (made < required->second)
                    return false;
            }
            return true;
        case Missiontype::Existnum:
            for (int k = 0; k < GameDataManager::kCountedValues; ++k) {
                const int value = 2 << k;
                const auto required = m_MissionData.find(value);
                if (required == m_MissionData.end())
                    continue;
                // Unlike Mergenum, this counts the bricks lying in the snapshot's columns and
                // doesn't consult brickNumDic, so bricks that have since been merged away no
                // longer help.
                int onBoard = 0;
                for (const auto& [column, values] : board.columns) {
                    onBoard += static_cast<int>(std::ranges::count(values, value));
                }
                if (onBoard < required->second)
                    return false;
            }
            return true;
        default:
            return true;
    }
}
