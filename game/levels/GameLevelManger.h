#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/scene_singleton.h"
#include "game/levels/ShootLevel.h"
#include "game/progress/ValuePer.h"
#include "game/round/BoardSnapshot.h"

// The level table of the level mode (game mode 2): loads the rows at start, prepares the
// current level's board, next-value weights and mission, and tests the mission.
class GameLevelManger : public SceneSingleton<GameLevelManger> {
  public:
    static inline const std::string LogDebug = "GameLevelManger.";
    // Cells of the board, row by row: cell i is column i % 5, row i / 5.
    static constexpr int kColumns = 5;
    static constexpr int kCells = 35;

    std::map<int, ShootLevel> m_levelData;
    int m_CurLevel = 0;
    int m_CurSpeedLevel = 0;
    std::vector<ValuePer> m_CurValuePercent;
    // Column -> brick values, row 0 first (0 is an empty cell).
    std::map<int, std::vector<int>> m_CurBricksDic;
    float m_CurOverTime = 0.0f;
    Missiontype m_CurMission = Missiontype::None;
    std::map<int, int> m_MissionData;
    int m_CurReward = 0;

    // Loads the table and prepares the stored level when the stored mode is the level mode.
    void Init() override;
    void LoadJsonData();
    void initGameLevelData();
    void RefreshLevelData(int levelNum);

    // Whether the play board as of its last resolved shot meets the current level's mission
    // (false outside the level mode).
    bool CheckGameWin() const;
    bool CheckGameWin(const BoardSnapshot& board) const;
    bool CheckGameOver() const { return false; }

    int LevelCount() const { return static_cast<int>(m_levelData.size()); }
    const std::map<int, std::vector<int>>& CurBricksDic() const { return m_CurBricksDic; }
    Missiontype CurMission() const { return m_CurMission; }
    int CurReward() const { return m_CurReward; }

  private:
    void ReadMissionData(const std::vector<int>& entries);
};
