/*
 * Checks how GameDataManager loads its values from the key store and which calls write them back.
 * A test fills `memory`, calls Start to load a manager from it, and compares getters or stored
 * keys. Calling Start again on the same `memory` plays a restart, so what was not written is lost.
 * The order matters: keys set after Start do not reach a manager that is already loaded.
 */
#include <set>

#include "tests/game/progress/progress_fixture.h"

namespace {

using LoadTest = GameTest;

// Nothing is stored, so each getter shows its default. The defaults are not all zero: level, login
// state, sound, shake and ads start at 1 or true, and the speeds belong to mode 0.
TEST_F(LoadTest, FreshInstallStartsWithEveryDefault) {
    GameDataManager& data = Start();
    EXPECT_EQ(data.GameMode(), 0);
    EXPECT_EQ(data.GameLevel(), 1);
    EXPECT_EQ(data.MaxScore(), 0);
    EXPECT_EQ(data.Score(), 0);
    EXPECT_EQ(data.DownValue(), 0.0f);
    EXPECT_FLOAT_EQ(data.DownSpeed(), 2.4f);
    EXPECT_FLOAT_EQ(data.HitValue(), 12.0f);
    EXPECT_FLOAT_EQ(data.CombineValue(), 6.0f);
    EXPECT_FALSE(data.Course());
    EXPECT_EQ(data.m_Day, 0);
    EXPECT_EQ(data.NormalMaxGameTimes(), 0);
    EXPECT_EQ(data.HardMaxGameTimes(), 0);
    EXPECT_EQ(data.HardStartGameTimes(), 0);
    EXPECT_EQ(data.BrickCount(), 0);
    EXPECT_EQ(data.Money(), 0);
    EXPECT_EQ(data.GetMoney(), 0);
    EXPECT_EQ(data.UseSkinType(), SkinType::NOTEBOOK);
    EXPECT_FALSE(data.Grade());
    EXPECT_EQ(data.GradeTimer(), 0);
    EXPECT_TRUE(data.PhoneShake());
    EXPECT_TRUE(data.Audio());
    EXPECT_TRUE(data.AD());
    EXPECT_EQ(data.m_GameDay, 0);
    EXPECT_EQ(data.m_VideoTime, 0);
    EXPECT_EQ(data.m_GALoginState, 1);
    EXPECT_FALSE(data.BoolContiueGame());
    EXPECT_EQ(data.m_ContinueVideo, 0);
    EXPECT_EQ(data.m_BigEndVideo, 0);
    EXPECT_EQ(data.m_ResumVideo, 0);
    EXPECT_EQ(data.m_PauseVideo, 0);
    EXPECT_EQ(data.m_OpenVideo, 0);
    // These two read the other way round from their keys: true means the step has not been
    // recorded yet, and a stored 1 turns them false.
    EXPECT_TRUE(data.ProcessOpen());
    EXPECT_TRUE(data.ProcessFirstShoot());
    EXPECT_EQ(data.IsOpenAchieve(), 0);
    EXPECT_EQ(data.m_process2048, 0);
    EXPECT_EQ(data.m_process4096, 0);
    EXPECT_EQ(data.m_process8192, 0);
    EXPECT_EQ(data.m_isFirstTouch, 0);
    EXPECT_FALSE(data.m_process_cover);
    EXPECT_TRUE(data.BricksInfo().empty());
    EXPECT_TRUE(data.BrickNumDic().empty());
    EXPECT_TRUE(errors.empty());
}

// Every value under its own key text: a misspelt key would load its default instead.
TEST_F(LoadTest, ReadsEveryValueFromItsKey) {
    const std::pair<const char*, int> ints[] = {
        {"GAMEMODE", 1},
        {"GAMELEVEL", 7},
        {"MAXSCORE", 5000},
        {"SCORE", 320},
        {"COURSE", 1},
        {"DAY", 3},
        {"NORMALMAXGAMETIMES", 4},
        {"HARDMAXGAMETIMES", 5},
        {"HARDSTARTTIMES", 6},
        {"C_PROCESS_2048", 8},
        {"C_PROCESS_4096", 9},
        {"C_PROCESS_8192", 10},
        {"PROCESS_COVER", 1},
        {"DAYTWOSEND", 11},
        {"GALOGINSTATE", 2},
        {"GAMEDAY", 3},
        {"BOOLCONTINUEGAME", 1},
        {"ONTINUEVIDEO", 12},
        {"BIGENDVIDEO", 13},
        {"RESUMEVIDEO", 14},
        {"PAUSEVIDEO", 15},
        {"OPENVIDEO", 16},
        {"PROCESSOPEN", 1},
        {"C_PROCESSFIRSTSHOOT", 1},
        {"FIRSTTOUCH", 1},
        {"MONEY", 777},
        {"GETMONEY", 3},
        {"AUDIO", 0},
        {"PHONESHAKE", 0},
        {"GRADE", 1},
        {"GRADETIMERNEW", 21},
        {"AD", 0},
        {"C_ISOPENACHIEVE", 2},
    };
    // Switches are stored opposite to their defaults (AUDIO, PHONESHAKE and AD as 0, COURSE and
    // GRADE as 1), so a key that is not read shows up. Odd spellings such as ONTINUEVIDEO are the
    // stored form and must stay.
    for (const auto& [key, value] : ints)
        memory.SetInt(key, value);
    memory.SetFloat("DOWNSPEED", 3.24f);
    memory.SetFloat("DOWNVALUE", 41.5f);

    GameDataManager& data = Start();
    EXPECT_EQ(data.GameMode(), 1);
    EXPECT_EQ(data.GameLevel(), 7);
    EXPECT_EQ(data.MaxScore(), 5000);
    EXPECT_EQ(data.Score(), 320);
    EXPECT_TRUE(data.Course());
    EXPECT_EQ(data.m_Day, 3);
    EXPECT_EQ(data.NormalMaxGameTimes(), 4);
    EXPECT_EQ(data.HardMaxGameTimes(), 5);
    EXPECT_EQ(data.HardStartGameTimes(), 6);
    EXPECT_EQ(data.m_process2048, 8);
    EXPECT_EQ(data.m_process4096, 9);
    EXPECT_EQ(data.m_process8192, 10);
    EXPECT_TRUE(data.m_process_cover);
    EXPECT_EQ(data.m_VideoTime, 11);
    EXPECT_EQ(data.m_GALoginState, 2);
    EXPECT_EQ(data.m_GameDay, 3);
    EXPECT_TRUE(data.BoolContiueGame());
    EXPECT_EQ(data.m_ContinueVideo, 12);
    EXPECT_EQ(data.m_BigEndVideo, 13);
    EXPECT_EQ(data.m_ResumVideo, 14);
    EXPECT_EQ(data.m_PauseVideo, 15);
    EXPECT_EQ(data.m_OpenVideo, 16);
    EXPECT_FALSE(data.ProcessOpen());
    EXPECT_FALSE(data.ProcessFirstShoot());
    EXPECT_EQ(data.m_isFirstTouch, 1);
    EXPECT_EQ(data.Money(), 777);
    EXPECT_EQ(data.GetMoney(), 3);
    EXPECT_FALSE(data.Audio());
    EXPECT_FALSE(data.PhoneShake());
    EXPECT_TRUE(data.Grade());
    EXPECT_EQ(data.GradeTimer(), 21);
    EXPECT_FALSE(data.AD());
    EXPECT_EQ(data.IsOpenAchieve(), 2);
    EXPECT_FLOAT_EQ(data.DownSpeed(), 3.24f);
    EXPECT_FLOAT_EQ(data.DownValue(), 41.5f);
    // No key above is named for this value: it is 12 on a fresh install and 10 with the values
    // loaded here, so it follows from the other data.
    EXPECT_FLOAT_EQ(data.HitValue(), 10.0f);
}

// A flag is compared with 1 and not with zero, so 2 and -1 both load as false.
TEST_F(LoadTest, FlagsAreTrueOnlyForOne) {
    memory.SetInt("AUDIO", 2);
    memory.SetInt("COURSE", -1);
    memory.SetInt("GRADE", 1);
    GameDataManager& data = Start();
    EXPECT_FALSE(data.Audio());
    EXPECT_FALSE(data.Course());
    EXPECT_TRUE(data.Grade());
}

// Two spellings of the key can hold a best score, and the larger value wins whichever key it is
// under: 900 over 300 first, then 1500 over 900. A finished round of 100 points must not lower it.
TEST_F(LoadTest, OlderBestScoreKeyWinsWhenLarger) {
    memory.SetInt("MAXSCORE", 300);
    memory.SetInt("MaxScore", 900);
    GameDataManager& data = Start();
    EXPECT_EQ(data.MaxScore(), 900);

    data.SaveDataForGameOver(100, 2, false);
    EXPECT_EQ(memory.GetInt("MAXSCORE"), 900);
    EXPECT_EQ(memory.GetInt("MaxScore"), 900);

    memory.SetInt("MAXSCORE", 1500);
    EXPECT_EQ(Start().MaxScore(), 1500);
}

TEST_F(LoadTest, MissingLoginStateLoadsAndSavesAsOne) {
    GameDataManager& data = Start();
    EXPECT_EQ(data.m_GALoginState, 1);
    data.SaveDataForGameOver(0, 2, true);
    EXPECT_EQ(memory.GetInt("GALOGINSTATE"), 1);
}

// NoAD changes the loaded value alone; the key appears with the next save. Reading it back with a
// default of 1 proves that the 0 was really written.
TEST_F(LoadTest, NoAdsReachesTheStoreWithTheNextSave) {
    GameDataManager& data = Start();
    data.NoAD();
    EXPECT_FALSE(memory.HasKey("AD"));
    data.SaveDataForGameOver(0, 2, true);
    EXPECT_EQ(memory.GetInt("AD", 1), 0);
    EXPECT_FALSE(Start().AD());
}

// A count of 0 means that no round was saved, so the column and count texts left in the store must
// not bring back old bricks.
TEST_F(LoadTest, ZeroBrickCountIgnoresLeftoverSnapshotKeys) {
    memory.SetInt("BRICKCOUNT", 0);
    memory.SetString("0", "8:4");
    memory.SetString("BRICKNUMDIC", "1:2:3:4:5:6:7:8:9:10:11:12:13");
    GameDataManager& data = Start();
    EXPECT_TRUE(data.BricksInfo().empty());
    EXPECT_TRUE(data.BrickNumDic().empty());
}

// A column's number is its key, and its bricks are separated by colons: "8:4" under "0" gives
// column 0 the values 8 and 4. The thirteen counts belong to the powers of two from 2 to 8192 in
// order, so the leading 5 counts the 2s and the final 7 the 8192s.
TEST_F(LoadTest, StoredSnapshotComesBackAsColumnsAndCounts) {
    memory.SetInt("BRICKCOUNT", 3);
    memory.SetString("0", "8:4");
    memory.SetString("1", "16");
    memory.SetString("2", "");
    memory.SetString("BRICKNUMDIC", "5:3:1:0:0:0:0:0:0:0:0:0:7");
    GameDataManager& data = Start();
    const std::map<int, std::vector<int>> columns{{0, {8, 4}}, {1, {16}}};
    EXPECT_EQ(data.BricksInfo(), columns);
    EXPECT_EQ(data.BrickNumDic().at(2), 5);
    EXPECT_EQ(data.BrickNumDic().at(4), 3);
    EXPECT_EQ(data.BrickNumDic().at(8), 1);
    EXPECT_EQ(data.BrickNumDic().at(8192), 7);
    EXPECT_EQ(data.BrickNumDic().size(), 13u);
    EXPECT_TRUE(errors.empty());
}

// BRICKNUMDIC is not set here. The counts must still have all thirteen entries, each zero, and the
// gap is not logged as an error.
TEST_F(LoadTest, EmptyCountTextGivesThirteenZeros) {
    memory.SetInt("BRICKCOUNT", 1);
    memory.SetString("3", "2");
    GameDataManager& data = Start();
    ASSERT_EQ(data.BrickNumDic().size(), 13u);
    for (const auto& [value, count] : data.BrickNumDic())
        EXPECT_EQ(count, 0) << value;
    EXPECT_TRUE(errors.empty());
}

// Without a stored speed the mode decides: 2.7 in mode 2, against 2.4 in mode 0. A stored speed
// wins even when it does not match the mode.
TEST_F(LoadTest, DescentSpeedDefaultFollowsTheStoredMode) {
    memory.SetInt("GAMEMODE", 2);
    EXPECT_FLOAT_EQ(Start().DownSpeed(), 2.7f);
    memory.SetFloat("DOWNSPEED", 2.4f);  // written in an older mode: used as stored
    EXPECT_FLOAT_EQ(Start().DownSpeed(), 2.4f);
}

// After a restart in the harder mode a finished round falls back to that mode's speed.
TEST_F(LoadTest, HarderModeKeepsItsBaseSpeedAcrossARestart) {
    // No save runs between the two starts, so the new mode must reach the store without
    // SaveDataForGameOver. If it did not, the second manager would load mode 0 and return to 2.4.
    Start().GameModeInit(1);
    GameDataManager& data = Start();
    data.SaveDataForGameOver(10, 2, false);
    EXPECT_FLOAT_EQ(data.DownSpeed(), 2.7f);
    EXPECT_FLOAT_EQ(memory.GetFloat("DOWNSPEED"), 2.7f);
}

// Changing the returned list must not alter the manager's own odds: the entry set to 0 in the copy
// still reads 50.
TEST_F(LoadTest, ValueListIsAFreshCopyOnEveryRead) {
    GameDataManager& data = Start();
    data.m_ValueList = {{2, 50}, {4, 30}};
    std::vector<ValuePer> copy = data.ValueList();
    copy[0].Per = 0;
    EXPECT_EQ(data.ValueList()[0].Per, 50);
}

// These getters are not plain reads: each call adds one and returns the new count, so a stored 5
// gives 6 and then 7. Reading one for display would count as a use.
TEST_F(LoadTest, VideoCountersCountEachReadAndResetOnANewDay) {
    memory.SetInt("ONTINUEVIDEO", 5);
    memory.SetInt("PAUSEVIDEO", 2);
    GameDataManager& data = Start();
    EXPECT_EQ(data.ContineuVideo(), 6);
    EXPECT_EQ(data.ContineuVideo(), 7);
    EXPECT_EQ(data.PauseVideo(), 3);
    EXPECT_EQ(data.MiddleVideo(), 1);

    // Both days are set and differ, so the counters start over. The second read gives 1 again and
    // not 2, because the days still differ and the read resets the count once more.
    memory.SetInt("DAY", 3);
    memory.SetInt("GAMEDAY", 4);
    GameDataManager& nextDay = Start();
    EXPECT_FALSE(nextDay.CommonDay());
    EXPECT_EQ(nextDay.ContineuVideo(), 1);
    EXPECT_EQ(nextDay.ContineuVideo(), 1);
    EXPECT_EQ(nextDay.OpenVideo(), 1);
}

// Days count as different only when both are set: a 0 on either side passes as the same day, and
// of these cases just 3 against 4 is false.
TEST_F(LoadTest, CommonDayCases) {
    GameDataManager& data = Start();
    const struct {
        int day, gameDay;
        bool common;
    } cases[] = {{0, 0, true}, {0, 4, true}, {3, 0, true}, {4, 4, true}, {3, 4, false}};
    for (const auto& c : cases) {
        data.m_Day = c.day;
        data.m_GameDay = c.gameDay;
        EXPECT_EQ(data.CommonDay(), c.common) << c.day << " " << c.gameDay;
    }
    // The manager still holds days 3 and 4 from the last case. The call returns false yet raises
    // `m_VideoTime` from 0 to 1, so asking has a side effect.
    EXPECT_FALSE(data.MeetDayTwoCondition());
    EXPECT_EQ(data.m_VideoTime, 1);
}

// Separates calls that write their key at once from those that change just the loaded value. The
// four progress marks are in the store without any save.
TEST_F(LoadTest, ImmediateWritesReachTheStoreAtOnce) {
    GameDataManager& data = Start();
    data.CompleteCourse();
    data.GAOpen();
    data.GAFirstShoot();
    data.GAFirstTouch();
    EXPECT_EQ(memory.GetInt("COURSE"), 1);
    EXPECT_EQ(memory.GetInt("PROCESSOPEN"), 1);
    EXPECT_EQ(memory.GetInt("C_PROCESSFIRSTSHOOT"), 1);
    EXPECT_EQ(memory.GetInt("FIRSTTOUCH"), 1);
    EXPECT_FALSE(data.ProcessOpen());
    EXPECT_FALSE(data.ProcessFirstShoot());

    // Sound, shake and rating wait for the next save, so their keys must still be absent here.
    data.AudioState(false);
    data.PhoneShakeState(false);
    data.GradeIt();
    EXPECT_FALSE(memory.HasKey("AUDIO"));
    EXPECT_FALSE(memory.HasKey("PHONESHAKE"));
    EXPECT_FALSE(memory.HasKey("GRADE"));
}

// Clear empties the whole store, including keys the manager does not own, such as the language
// choice. Values already loaded stay, so the 40 coins are still there.
TEST_F(LoadTest, ClearDeletesEveryKeyButKeepsMemory) {
    memory.SetInt("MONEY", 40);
    memory.SetString("Localization_Key", "English");
    GameDataManager& data = Start();
    data.Clear();
    EXPECT_TRUE(memory.Entries().empty());
    EXPECT_EQ(data.Money(), 40);
}

}  // namespace
