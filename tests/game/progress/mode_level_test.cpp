/*
 * Checks how choosing a mode or a level reaches both the manager's values and the stored keys.
 * Each test starts a manager over the fixture's store, makes its calls, then compares the getters
 * with GAMEMODE or GAMELEVEL and, where it matters, the errors logged. A second Start in the same
 * test acts as an app restart that has to load what the first manager stored.
 */
#include "tests/game/progress/progress_fixture.h"

namespace {

using ModeLevelTest = GameTest;

TEST_F(ModeLevelTest, SwitchingToTheHarderModeSetsItsSpeedsAtOnce) {
    GameDataManager& data = Start();
    data.GameModeInit(1);
    EXPECT_EQ(memory.GetInt("GAMEMODE"), 1);
    EXPECT_FLOAT_EQ(data.DownSpeed(), 2.7f);
    EXPECT_FLOAT_EQ(data.HitValue(), 10.0f);
    EXPECT_FLOAT_EQ(data.m_DownSpeedDef, 2.7f);

    data.m_DownSpeed = 3.24f;  // a speed level of the stored round
    data.GameModeInit(1);      // the same mode again changes nothing
    EXPECT_FLOAT_EQ(data.DownSpeed(), 3.24f);

    // A real change of mode replaces the round's 3.24 with 2.4, and the hit value goes from 10
    // back to 12.
    data.GameModeInit(0);
    EXPECT_FLOAT_EQ(data.DownSpeed(), 2.4f);
    EXPECT_FLOAT_EQ(data.HitValue(), 12.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ModeLevelTest, LevelModeChangesOnlyTheMode) {
    GameDataManager& data = Start();
    data.GameModeInit(2);
    EXPECT_EQ(data.GameMode(), 2);
    EXPECT_FLOAT_EQ(data.DownSpeed(), 2.4f);
    EXPECT_FLOAT_EQ(data.HitValue(), 12.0f);
}

TEST_F(ModeLevelTest, UnknownModeIsLoggedStoredAndLoadsAsAHardMode) {
    GameDataManager& data = Start();
    data.GameModeInit(5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "GameModeInit 错误的游戏模式id");
    EXPECT_EQ(memory.GetInt("GAMEMODE"), 5);

    // The new manager reads 5 from the store and takes the values of mode 1, 2.7 and 10.
    GameDataManager& restarted = Start();
    EXPECT_EQ(restarted.GameMode(), 5);
    EXPECT_FLOAT_EQ(restarted.HitValue(), 10.0f);
    EXPECT_FLOAT_EQ(restarted.DownSpeed(), 2.7f);

    // Emptied so that the size below counts the error of the -1 call alone.
    errors.clear();
    restarted.GameModeInit(-1);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(memory.GetInt("GAMEMODE"), -1);
}

TEST_F(ModeLevelTest, SelectLevelAboveTheLastIsLoggedAndAccepted) {
    GameDataManager& data = Start();
    data.SelectLevel(60);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "GameDataManager.SelectLevel error param num ");
    EXPECT_EQ(data.GameLevel(), 60);
    EXPECT_EQ(memory.GetInt("GAMELEVEL"), 60);

    errors.clear();
    data.SelectLevel(50);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(memory.GetInt("GAMELEVEL"), 50);
}

TEST_F(ModeLevelTest, NextLevelStopsAtTheLast) {
    GameDataManager& data = Start();
    data.SelectLevel(49);
    data.ComingNextLevel();
    EXPECT_EQ(data.GameLevel(), 50);
    EXPECT_EQ(memory.GetInt("GAMELEVEL"), 50);
    data.ComingNextLevel();
    EXPECT_EQ(data.GameLevel(), 50);

    // Rewriting 50 over 50 could not be noticed, so the key is removed: any write would bring it
    // back.
    memory.DeleteKey("GAMELEVEL");
    data.ComingNextLevel();  // nothing at the last level, not even a write
    EXPECT_FALSE(memory.HasKey("GAMELEVEL"));
}

}  // namespace
