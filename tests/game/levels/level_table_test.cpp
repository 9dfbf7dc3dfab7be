/*
 * Writes small level tables into the test's assets, loads them through the level manager and
 * checks what a row becomes: next-value weights, starting columns, time, mission data and reward.
 * The same manager then judges board snapshots against the prepared mission. Mission type 1 asks
 * for values in given cells, type 2 for merge counts, type 3 for bricks lying on the board, and
 * type 0 asks for nothing. The table and the game mode have to be in place before the managers
 * start, since a stored level is prepared during that start. The last test puts the packaged table
 * through the same steps, level by level.
 */
#include <iterator>
#include <set>
#include <sstream>

#include "game/core/tool.h"
#include "game/levels/GameLevelManger.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

using Columns = std::map<int, std::vector<int>>;

// A row as the table file holds it.
std::string RowJson(int level, const std::string& picture, int type, const std::string& detail,
                    int reward = 20) {
    // The picture and detail are pasted in unescaped, so they must not hold quotes or backslashes.
    // Weights between N8 and N8192 are left out of the row; the first test expects the one for 16
    // to read as 0.
    std::ostringstream row;
    row << R"({"Level": )" << level << R"(, "Speedlevel": 2, "N2": 50, "N4": 30, "N8": 20,)"
        << R"( "N8192": 1, "Picture": ")" << picture << R"(", "Time": 90.5, "type": )" << type
        << R"(, "detail": ")" << detail << R"(", "Reward": )" << reward << "}";
    return row.str();
}

// Tests pass rows to StartLevels, or write their own table and call Start and AddLevels
// themselves. Mode 2 is level mode, the default here.
class LevelTableTest : public GameTest {
  protected:
    // Writes the table with `rows`, starts the managers in the game's order and the level table.
    GameLevelManger& StartLevels(const std::vector<std::string>& rows, int mode = 2) {
        std::string json = R"({"Data": [)";
        // The comma goes before every row but the first, which keeps the array valid JSON for one
        // row as for thirty.
        for (size_t i = 0; i < rows.size(); ++i)
            json += (i ? "," : "") + rows[i];
        WriteAsset("Json/Level.json", json + "]}");
        memory.SetInt("GAMEMODE", mode);
        Start();
        return AddLevels();
    }
    // The level table on the managers' object, started after the progress store.
    static GameLevelManger& AddLevels() {
        // Init is called directly, so the table is loaded on return without running a frame.
        GameLevelManger& levels =
            GameLevelManger::FindSceneObjectOrCreate("Main")->AddComponent<GameLevelManger>();
        levels.Init();
        return levels;
    }
    // Thirty filler rows, levels 1 to 30.
    static std::vector<std::string> ThirtyRows() {
        std::vector<std::string> rows;
        for (int level = 1; level <= 30; ++level)
            rows.push_back(RowJson(level, "2,4", 3, "2,1"));
        return rows;
    }
};

TEST_F(LevelTableTest, PreparesTheStoredLevelInLevelMode) {
    // The stored level is 2, so the second row must be the one prepared, with no call to
    // RefreshLevelData.
    memory.SetInt("GAMELEVEL", 2);
    GameLevelManger& levels =
        StartLevels({RowJson(1, "2", 3, "2,1"), RowJson(2, "2,,4,,8", 2, "1024,2,2048,1", 75)});
    EXPECT_EQ(levels.LevelCount(), 2);
    EXPECT_EQ(levels.m_CurLevel, 2);
    EXPECT_EQ(levels.m_CurSpeedLevel, 2);
    // Thirteen entries for the doubling values from 2 to 8192: entry i holds 2 << i, so entry 2 is
    // 8 and entry 12 is 8192.
    ASSERT_EQ(levels.m_CurValuePercent.size(), 13u);
    EXPECT_EQ(levels.m_CurValuePercent[0], (ValuePer{2, 50}));
    EXPECT_EQ(levels.m_CurValuePercent[2], (ValuePer{8, 20}));
    EXPECT_EQ(levels.m_CurValuePercent[3], (ValuePer{16, 0}));
    EXPECT_EQ(levels.m_CurValuePercent[12], (ValuePer{8192, 1}));
    // Empty picture cells keep their place as a 0. In "2,,4,,8" the 4 therefore lands in column 2
    // and not in column 1.
    EXPECT_EQ(levels.CurBricksDic(), (Columns{{0, {2}}, {1, {0}}, {2, {4}}, {3, {0}}, {4, {8}}}));
    EXPECT_FLOAT_EQ(levels.m_CurOverTime, 90.5f);
    EXPECT_EQ(levels.CurMission(), Missiontype::Mergenum);
    EXPECT_EQ(levels.m_MissionData, (std::map<int, int>{{1024, 2}, {2048, 1}}));
    EXPECT_EQ(levels.CurReward(), 75);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LevelTableTest, NothingIsPreparedOutsideLevelMode) {
    // In mode 0 the table is still read, so the count is 1, but no level is chosen from it.
    GameLevelManger& levels = StartLevels({RowJson(1, "2", 3, "2,1")}, 0);
    EXPECT_EQ(levels.LevelCount(), 1);
    EXPECT_EQ(levels.m_CurLevel, 0);
    EXPECT_TRUE(levels.m_CurValuePercent.empty());
}

TEST_F(LevelTableTest, PictureCellsFillColumnsRowByRow) {
    // Cell i goes to column i % 5. The sixth and seventh cells, 64 and 128, start a second row and
    // land on top of 2 and 4.
    GameLevelManger& levels = StartLevels({RowJson(1, "2,4,8,16,32,64,128", 3, "2,1")});
    levels.RefreshLevelData(1);
    EXPECT_EQ(levels.CurBricksDic(),
              (Columns{{0, {2, 64}}, {1, {4, 128}}, {2, {8}}, {3, {16}}, {4, {32}}}));
}

TEST_F(LevelTableTest, LevelNumbersOutsideTheTableAreLogged) {
    GameLevelManger& levels = StartLevels(ThirtyRows());
    levels.RefreshLevelData(5);
    errors.clear();
    // One below the first level, one above the last, and a negative number.
    for (int level : {0, 31, -2}) {
        levels.RefreshLevelData(level);
        ASSERT_EQ(errors.size(), 1u) << level;
        EXPECT_EQ(errors.back(),
                  "GameLevelManger.GetLevelData args is error, value = " + std::to_string(level));
        // A refused number leaves the level prepared before it in place.
        EXPECT_EQ(levels.m_CurLevel, 5);
        errors.clear();
    }
}

TEST_F(LevelTableTest, GapInTheLevelNumbersIsLogged) {
    // Number 2 lies within the table's range but no row carries it, so the message comes from the
    // lookup and not from the range check tested above.
    GameLevelManger& levels = StartLevels({RowJson(1, "2", 3, "2,1"), RowJson(3, "2", 3, "2,1")});
    errors.clear();
    levels.RefreshLevelData(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "GameLevelManger.GetLevelData m_levelData has not key, value = 2");
}

TEST_F(LevelTableTest, DuplicateLevelKeepsTheFirstRow) {
    // The rewards 10 and 99 tell the two rows apart. Mode 0 keeps the start from preparing a
    // level, so the single error comes from reading the table.
    GameLevelManger& levels =
        StartLevels({RowJson(1, "2", 3, "2,1", 10), RowJson(1, "4", 3, "2,1", 99)}, 0);
    EXPECT_EQ(levels.LevelCount(), 1);
    EXPECT_EQ(errors.size(), 1u);
    levels.RefreshLevelData(1);
    EXPECT_EQ(levels.CurReward(), 10);
}

struct DetailCase {
    const char* name;
    int type;
    // Not owned: one case points into a local string of the test, which has to stay alive and
    // unchanged while the cases are in use.
    const char* detail;
    std::map<int, int> missionData;
    std::vector<std::string> errors;
};

TEST_F(LevelTableTest, MissionDetailForms) {
    const std::string prefix = "GameLevelManger.RefreshLevelData ";
    // Builds 35 commas followed by a 2: thirty-five empty cells and a value in cell 35. The excess
    // is logged, yet all 36 cells are still expected in the data.
    std::string tooMany;
    for (int i = 0; i < 36; ++i)
        tooMany += (i ? "," : "") + std::string(i == 35 ? "2" : "");
    std::map<int, int> tooManyData;
    for (int i = 0; i < 36; ++i)
        tooManyData[i] = i == 35 ? 2 : 0;
    // Types 2 and 3 read pairs of value and count, so a last value without a count is dropped and
    // logged. Type 1 numbers the cells from 0 and keeps the empty ones as 0. Type 0 ignores its
    // detail.
    const DetailCase cases[] = {
        {"pairs", 2, "1024,2,2048,1", {{1024, 2}, {2048, 1}}, {}},
        {"odd count", 2, "1024,2,2048", {{1024, 2}}, {prefix + "level.detail error 不是偶数"}},
        {"exist pairs", 3, "64,3", {{64, 3}}, {}},
        {"cells",
         1,
         ",,,,,,,256",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 256}},
         {}},
        {"too many cells", 1, tooMany.c_str(), tooManyData, {prefix + "level.detail 数据过多"}},
        {"no mission", 0, "5,6", {}, {}},
        {"not a number",
         2,
         "64,x",
         {{64, 0}},
         {prefix + "level 1 detail entry \"x\" is not a number; it counts 0"}},
    };
    for (const DetailCase& c : cases) {
        GameLevelManger& levels = StartLevels({RowJson(1, "2", c.type, c.detail)});
        EXPECT_EQ(levels.m_MissionData, c.missionData) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
        // Each case compares the whole list, so messages must not carry over to the next one.
        errors.clear();
    }
}

// A row is prepared in the order picture, detail, reward, and stops at the first empty text. Level
// 2 fails at the picture, leaving no bricks and level 1's mission. Level 3 gets its bricks but
// fails at the detail, so the mission and the reward of 30 are still those of level 1.
TEST_F(LevelTableTest, EmptyPictureOrDetailStopsThePreparation) {
    GameLevelManger& levels =
        StartLevels({RowJson(1, "2,4", 2, "64,1", 30), RowJson(2, "", 2, "128,1", 40),
                     RowJson(3, "8", 2, "", 50)});
    levels.RefreshLevelData(1);
    errors.clear();

    levels.RefreshLevelData(2);
    EXPECT_EQ(errors, std::vector<std::string>{
                          "GameLevelManger.RefreshLevelData json data Picture error,value ="});
    EXPECT_TRUE(levels.CurBricksDic().empty());
    EXPECT_EQ(levels.m_MissionData, (std::map<int, int>{{64, 1}}));
    errors.clear();

    levels.RefreshLevelData(3);
    EXPECT_EQ(errors, std::vector<std::string>{
                          "GameLevelManger.RefreshLevelData level.detail IsNullOrEmpty"});
    EXPECT_EQ(levels.CurBricksDic(), (Columns{{0, {8}}}));
    EXPECT_EQ(levels.m_MissionData, (std::map<int, int>{{64, 1}}));  // kept from level 1
    EXPECT_EQ(levels.CurReward(), 30);
}

struct WinCase {
    const char* name;
    int type;
    const char* detail;
    BoardSnapshot board;
    bool won;
};

TEST_F(LevelTableTest, MissionTests) {
    // The two helpers fill different parts of the snapshot. Merge missions are judged by
    // brickNumDic, while cell and brick missions are judged by the columns.
    auto counts = [](std::map<int, int> c) {
        BoardSnapshot b;
        b.brickNumDic = std::move(c);
        return b;
    };
    auto columns = [](Columns c) {
        BoardSnapshot b;
        b.columns = std::move(c);
        return b;
    };
    // Cell 7 is column 7 % 5 = 2 at height 7 / 5 = 1, so the second brick of column 2 must be 256.
    // Counts are minimums: three merges to 2048 satisfy a demand for one. Bricks are summed over
    // all columns, so the 16s in columns 0, 3 and 4 make the required three. The pair "3,5" names
    // no brick value and is skipped, which leaves an empty board winning.
    const WinCase cases[] = {
        {"cell 7 holds the value", 1, ",,,,,,,256", columns({{2, {8, 256}}}), true},
        {"cell 7 holds another value", 1, ",,,,,,,256", columns({{2, {8, 128}}}), false},
        {"cell 7's column too short", 1, ",,,,,,,256", columns({{2, {256}}}), false},
        {"cell 7's column missing", 1, ",,,,,,,256", columns({{1, {8, 256}}}), false},
        {"merge counts met", 2, "1024,2,2048,1", counts({{1024, 2}, {2048, 3}}), true},
        {"merge count short", 2, "1024,2,2048,1", counts({{1024, 1}, {2048, 3}}), false},
        {"merge count of a value the board lacks", 2, "64,1", counts({}), false},
        {"bricks on the board", 3, "16,3", columns({{0, {16, 2}}, {3, {16}}, {4, {4, 16}}}), true},
        {"too few bricks", 3, "16,3", columns({{0, {16, 2}}, {4, {4, 16}}}), false},
        {"values outside 2..8192 are not asked", 3, "3,5", columns({}), true},
        {"no mission", 0, "1,1", columns({}), true},
    };
    for (const WinCase& c : cases) {
        GameLevelManger& levels = StartLevels({RowJson(1, "2", c.type, c.detail)});
        EXPECT_EQ(levels.CheckGameWin(c.board), c.won) << c.name;
    }
}

TEST_F(LevelTableTest, NoMissionIsWonOnlyInLevelMode) {
    GameLevelManger& levels = StartLevels({RowJson(1, "2", 0, "1,1")});
    levels.RefreshLevelData(1);
    EXPECT_TRUE(levels.CheckGameWin(BoardSnapshot{}));
    // Only the mode changes here. The same level and board no longer count as won, nor as lost.
    GameDataManager::Instance()->GameModeInit(1);
    EXPECT_FALSE(levels.CheckGameWin(BoardSnapshot{}));
    EXPECT_FALSE(levels.CheckGameOver());
}

TEST_F(LevelTableTest, RowByListPosition) {
    WriteAsset("Json/Level.json",
               "{\"Data\": [" + RowJson(7, "2", 3, "2,1") + "," + RowJson(3, "4", 3, "2,1") + "]}");
    // The argument is a position counted from 0, not a level number: position 1 is the second row,
    // whose level is 3.
    const auto row = tool::getLevelFromJson<ShootLevel>(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Level, 3);
    EXPECT_EQ(row->type, Missiontype::Existnum);
    EXPECT_EQ(row->Clone(), *row);
}

// The packaged table: enough levels of every mission kind, each preparing without an error.
TEST_F(LevelTableTest, PackagedTableIsPlayable) {
    const auto root = engine::FindAssetsRoot(TUMBLORAX_SOURCE_ASSETS);
    ASSERT_TRUE(root);
    // Copied into the test's assets so that the managers read it from the same path as the
    // hand-written tables.
    std::ifstream file(*root / "Json/Level.json");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    WriteAsset("Json/Level.json", text);
    memory.SetInt("GAMEMODE", 2);
    Start();
    GameLevelManger& levels = AddLevels();
    ASSERT_GE(levels.LevelCount(), 30);
    EXPECT_LE(levels.LevelCount(), GameDataManager::MaxLevel);

    std::set<Missiontype> kinds;
    int previousMean = 0;
    for (int level = 1; level <= levels.LevelCount(); ++level) {
        levels.RefreshLevelData(level);
        ASSERT_EQ(levels.m_CurLevel, level);
        kinds.insert(levels.CurMission());
        int total = 0;
        int weighted = 0;
        // The mean next value is weighted by the percentages. Weights of 50, 30, 20 and 1 for 2,
        // 4, 8 and 8192 give 8572 / 101, which is 84 in whole numbers. It may stay level but must
        // not fall from one level to the next.
        for (const ValuePer& row : levels.m_CurValuePercent) {
            EXPECT_GE(row.Per, 0);
            total += row.Per;
            weighted += row.Per * row.Value;
        }
        EXPECT_GT(total, 0) << level;
        const int mean = weighted / total;
        EXPECT_GE(mean, previousMean) << "the mean next value falls at level " << level;
        previousMean = mean;
        EXPECT_FALSE(levels.CurBricksDic().empty()) << level;
        EXPECT_FALSE(levels.m_MissionData.empty()) << level;
        // The starting board is no win already.
        BoardSnapshot start;
        // The snapshot has no merge counts, so a merge mission is judged as if nothing had been
        // merged yet.
        start.columns = levels.CurBricksDic();
        EXPECT_FALSE(levels.CheckGameWin(start)) << level;
    }
    // An exact match: each of the three kinds occurs, and no level comes without a mission.
    EXPECT_EQ(kinds, (std::set<Missiontype>{Missiontype::Position, Missiontype::Mergenum,
                                            Missiontype::Existnum}));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
