/*
 * Checks which keys and values the progress store writes at a pause and at game over, and what the
 * next start reads back from them. A test hands a round over with TakeBoard, saves it, and
 * compares the raw store entries or the state of a newly started manager. The order matters:
 * stored values are planted before Start, which loads them, and a board is taken before the save
 * that should contain it. A second Start over the same store stands for an app restart. The later
 * tests cover the counting of finished rounds and a store that refuses to commit.
 */
#include <algorithm>
#include <set>
#include <span>

#include "tests/game/progress/progress_fixture.h"

namespace {

using SaveTest = GameTest;

// Assigns the counts to the brick values 2, 4, 8 and so on, doubling each time: {5, 3, 1} becomes
// {2: 5, 4: 3, 8: 1}. Thirteen counts reach 8192.
std::map<int, int> Counts(std::initializer_list<int> counts) {
    std::map<int, int> map;
    int value = 2;
    for (int count : counts) {
        map[value] = count;
        value *= 2;
    }
    return map;
}

// Drops the values, so two stores compare equal when they hold the same keys.
std::set<std::string> Keys(const engine::SettingsStore& store) {
    std::set<std::string> keys;
    for (const auto& entry : store.Entries())
        keys.insert(entry.key);
    return keys;
}

// The record's keys, exactly as installed copies hold them.
const std::set<std::string> kRecordKeys = {
    "BOOLCONTINUEGAME",
    "SCORE",
    "MAXSCORE",
    "ONTINUEVIDEO",
    "BIGENDVIDEO",
    "RESUMEVIDEO",
    "PAUSEVIDEO",
    "OPENVIDEO",
    "GALOGINSTATE",
    "NORMALMAXGAMETIMES",
    "HARDMAXGAMETIMES",
    "HARDSTARTTIMES",
    "DAY",
    "MONEY",
    "GRADE",
    "GRADETIMERNEW",
    "AD",
    "AUDIO",
    "PHONESHAKE",
    "USESKIN",
    "PROCESSOPEN",
    "C_PROCESSFIRSTSHOOT",
    "C_PROCESS_2048",
    "C_PROCESS_4096",
    "C_PROCESS_8192",
    "PROCESS_COVER",
    "GAMEDAY",
    "DAYTWOSEND",
    "UNLOCKSKIN",
    "BRICKCOUNT",
    "DOWNVALUE",
    "DOWNSPEED",
    "C_ISOPENACHIEVE",
    "GETMONEY",
};

// No board is taken here, so column keys and BRICKNUMDIC are not expected. The sets are compared
// for equality, so a key added to the record fails the test just as a lost or renamed one does.
TEST_F(SaveTest, GameOverWritesTheWholeRecordUnderItsKeyTexts) {
    Start().SaveDataForGameOver(0, 2, true);
    EXPECT_EQ(Keys(memory), kRecordKeys);
}

TEST_F(SaveTest, BoardSnapshotTexts) {
    GameDataManager& data = Start();
    memory.SetString("3", "64");  // left from an earlier save
    // Column 2 is present but empty and column 3 is absent. The first must keep its key with an
    // empty text, while the second must have its stale key removed, or old bricks would return at
    // the next start.
    board.snapshot.columns = {{0, {8, 4, 2}}, {1, {16}}, {2, {}}, {4, {2}}};
    board.snapshot.brickNumDic = Counts({5, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    board.snapshot.downValue = 37.25f;
    board.snapshot.noticeShown = 1;
    board.snapshot.roundCoins = 1;

    data.TakeBoard(board.snapshot);
    data.SaveDataForAppPause(640, true);
    EXPECT_EQ(memory.GetString("0", "?"), "8:4:2");
    EXPECT_EQ(memory.GetString("1", "?"), "16");
    EXPECT_EQ(memory.GetString("2", "?"), "");
    EXPECT_TRUE(memory.HasKey("2"));
    EXPECT_FALSE(memory.HasKey("3"));
    EXPECT_EQ(memory.GetString("4", "?"), "2");
    // Counts the bricks lying in the columns, 3 + 1 + 0 + 1 = 5, and not the sum of brickNumDic,
    // which is 9 here.
    EXPECT_EQ(memory.GetInt("BRICKCOUNT"), 5);
    EXPECT_EQ(memory.GetString("BRICKNUMDIC"), "5:3:1:0:0:0:0:0:0:0:0:0:0");
    EXPECT_FLOAT_EQ(memory.GetFloat("DOWNVALUE"), 37.25f);
    // The test never sets the speed: 2.4 is the normal mode's default that NormalRound put in the
    // snapshot.
    EXPECT_FLOAT_EQ(memory.GetFloat("DOWNSPEED"), 2.4f);
    EXPECT_EQ(memory.GetInt("C_ISOPENACHIEVE"), 1);
    EXPECT_EQ(memory.GetInt("GETMONEY"), 1);
    EXPECT_EQ(memory.GetInt("SCORE"), 640);
    EXPECT_EQ(memory.GetInt("BOOLCONTINUEGAME"), 1);

    // Saving the same board again must change nothing, so a save may not add up values such as the
    // round's coins.
    const auto first = memory.Entries();
    data.TakeBoard(board.snapshot);
    data.SaveDataForAppPause(640, true);
    EXPECT_EQ(memory.Entries(), first);
}

TEST_F(SaveTest, CountTextAlwaysHoldsThirteenNumbers) {
    GameDataManager& data = Start();
    // The maps are empty, partly filled and full. The text must have thirteen places in each case,
    // so values missing from the map still take their place.
    for (const auto& counts : {std::map<int, int>{}, Counts({1, 2}),
                               Counts({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})}) {
        board.snapshot.brickNumDic = counts;
        data.TakeBoard(board.snapshot);
        data.SaveDataForAppPause(0, false);
        const std::string text = memory.GetString("BRICKNUMDIC");
        // Twelve colons separate thirteen numbers.
        EXPECT_EQ(std::ranges::count(text, ':'), 12) << text;
    }
    // Reads the text of the last case, the full map, and so also pins the order from the smallest
    // brick value up.
    EXPECT_EQ(memory.GetString("BRICKNUMDIC"), "1:2:3:4:5:6:7:8:9:10:11:12:13");
}

// What a pause writes, the next start reads back exactly, and saves again unchanged.
TEST_F(SaveTest, PausedRoundComesBackExactly) {
    GameDataManager& data = Start();
    data.GameModeInit(1);
    // The columns mix a negative brick value, an empty column and a column of eight. Together they
    // hold 3 + 0 + 8 + 1 + 1 = 13 bricks, the count expected after the restart.
    board.snapshot.columns = {
        {0, {-1, 4096, 8}}, {1, {}}, {2, {2, 4, 8, 16, 32, 64, 128, 256}}, {3, {1024}}, {4, {2}}};
    board.snapshot.brickNumDic = Counts({9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 3, 1, 0});
    board.snapshot.downValue = 12.625f;
    board.snapshot.downSpeed = 3.24f;
    board.snapshot.noticeShown = 2;
    board.snapshot.roundCoins = 4;
    data.TakeBoard(board.snapshot);
    data.SaveDataForAppPause(2100, true);
    const auto stored = memory.Entries();

    // Start replaces the scene and the managers in it, so the old data reference must not be used
    // after this call.
    GameDataManager& resumed = Start();
    EXPECT_EQ(resumed.Score(), 2100);
    EXPECT_EQ(resumed.BrickCount(), 13);
    EXPECT_FLOAT_EQ(resumed.DownValue(), 12.625f);
    EXPECT_FLOAT_EQ(resumed.DownSpeed(), 3.24f);
    EXPECT_TRUE(resumed.BoolContiueGame());
    EXPECT_EQ(resumed.GetMoney(), 4);
    EXPECT_EQ(resumed.IsOpenAchieve(), 2);
    // An empty column is stored with an empty text but is not loaded as an entry, so column 1 is
    // absent here.
    const std::map<int, std::vector<int>> nonEmpty = {
        {0, {-1, 4096, 8}}, {2, {2, 4, 8, 16, 32, 64, 128, 256}}, {3, {1024}}, {4, {2}}};
    EXPECT_EQ(resumed.BricksInfo(), nonEmpty);
    EXPECT_EQ(resumed.BrickNumDic(), board.snapshot.brickNumDic);
    EXPECT_TRUE(errors.empty());

    // Uses the original snapshot, which still has the empty column 1, so that the second save
    // writes that key too and the entries can match exactly.
    resumed.TakeBoard(board.snapshot);
    resumed.SaveDataForAppPause(resumed.Score(), resumed.BoolContiueGame());
    EXPECT_EQ(memory.Entries(), stored);
}

// A round that ends keeps the larger of its score and the best: a lower score never lowers it.
TEST_F(SaveTest, GameOverKeepsTheLargerOfScoreAndBest) {
    const struct {
        int best, score, stored;
    } cases[] = {{900, 1200, 1200}, {900, 300, 900}, {900, 900, 900}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // Must precede Start, because the best score is read while the manager loads.
        memory.SetInt("MAXSCORE", c.best);
        GameDataManager& data = Start();
        data.SaveDataForGameOver(c.score, 2, false);
        EXPECT_EQ(memory.GetInt("MAXSCORE"), c.stored);
        EXPECT_EQ(data.MaxScore(), c.stored);
    }
}

TEST_F(SaveTest, GameOverRaisesTheBestAndMarksNoSnapshot) {
    memory.SetInt("MAXSCORE", 900);
    GameDataManager& data = Start();
    board.snapshot.columns = {{0, {8}}};
    data.TakeBoard(board.snapshot);
    // Stores a real round first, with one brick in column 0, so that the game over below has
    // something to invalidate.
    data.SaveDataForAppPause(500, false);
    // These values differ from those of a new round, so the checks below prove that game over
    // resets them.
    data.m_DownSpeed = 9.0f;
    data.m_isOpenAchieve = 1;
    data.CollectMoney();

    data.SaveDataForGameOver(1200, 2, false);
    EXPECT_EQ(memory.GetInt("MAXSCORE"), 1200);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(memory.GetInt("SCORE", -1), 0);
    EXPECT_EQ(memory.GetInt("BRICKCOUNT", -1), 0);
    EXPECT_EQ(memory.GetFloat("DOWNVALUE", -1), 0.0f);
    EXPECT_FLOAT_EQ(memory.GetFloat("DOWNSPEED"), 2.4f);
    EXPECT_EQ(memory.GetInt("C_ISOPENACHIEVE", -1), 0);
    EXPECT_EQ(memory.GetInt("GETMONEY", -1), 0);
    EXPECT_EQ(memory.GetInt("BOOLCONTINUEGAME", -1), 0);
    // Game over leaves the column texts in place; the BRICKCOUNT of 0 is what says there is no
    // round to resume. The restart below therefore finds no bricks although this key still holds
    // one.
    EXPECT_EQ(memory.GetString("0"), "8");  // left as it was
    EXPECT_EQ(data.Score(), 0);
    EXPECT_EQ(data.GetMoney(), 0);
    // The collected coin stays in the total, while the round's own count has gone back to 0.
    EXPECT_EQ(data.Money(), 1);

    GameDataManager& next = Start();
    EXPECT_EQ(next.BrickCount(), 0);
    EXPECT_TRUE(next.BricksInfo().empty());
}

// The score of 1200 beats the best of 900, but a paused round is not finished, so only the current
// score is stored.
TEST_F(SaveTest, PauseKeepsTheBestScore) {
    memory.SetInt("MAXSCORE", 900);
    GameDataManager& data = Start();
    data.TakeBoard(board.snapshot);
    data.SaveDataForAppPause(1200, false);
    EXPECT_EQ(memory.GetInt("SCORE"), 1200);
    EXPECT_EQ(memory.GetInt("MAXSCORE"), 900);
    EXPECT_EQ(data.MaxScore(), 900);
}

// State 2 counts the round only when continueGame is false, state 1 counts it even when it is
// true, and state 0 does not count it. Modes 1 and 2 share the hard counter, and the grade timer
// rises with either counter.
TEST_F(SaveTest, WhichSavesCountAFinishedRound) {
    const struct {
        int mode, state;
        bool continueGame;
        int normalRounds, hardRounds, gradeTimer;
    } cases[] = {
        {0, 2, false, 1, 0, 1},  // declined the continue
        {0, 2, true, 0, 0, 0},   // game over after the continue, or abandoned
        {0, 1, true, 1, 0, 1},   // state 1 always counts
        {0, 0, false, 0, 0, 0},  // the round goes on
        {1, 2, false, 0, 1, 1}, {2, 2, false, 0, 1, 1},
    };
    for (const auto& c : cases) {
        // The counters live in the store, so without this each case would add to the rounds of the
        // one before.
        memory.DeleteAll();
        GameDataManager& data = Start();
        data.GameModeInit(c.mode);
        data.SaveDataForGameOver(10, c.state, c.continueGame);
        EXPECT_EQ(memory.GetInt("NORMALMAXGAMETIMES"), c.normalRounds) << c.mode << c.state;
        EXPECT_EQ(memory.GetInt("HARDMAXGAMETIMES"), c.hardRounds) << c.mode << c.state;
        EXPECT_EQ(memory.GetInt("GRADETIMERNEW"), c.gradeTimer) << c.mode << c.state;
    }
}

// A store whose commits fail on demand, like a full disk.
class FailingStore final : public engine::SettingsStore {
  public:
    bool failCommits = false;
    bool Persistent() const override { return true; }

  protected:
    // Returning false reports the whole batch as refused; the test below expects the store's
    // entries to stay as they were.
    bool Commit(std::span<const engine::StoreChange>) override { return !failCommits; }
};

TEST_F(SaveTest, FailedSaveLeavesTheOldRecord) {
    FailingStore store;
    // Must come before Start, so that the manager loads from and saves to this store.
    UseStore(store);
    GameDataManager& data = Start();
    board.snapshot.columns = {{0, {8, 4}}, {1, {2}}};
    data.TakeBoard(board.snapshot);
    data.SaveDataForAppPause(300, false);
    const auto before = store.Entries();

    store.failCommits = true;
    // Later counts then include only errors logged from the first refused save on.
    errors.clear();
    data.AddMoney(50);
    board.snapshot.columns = {{0, {16}}};
    data.SaveDataForGameOver(700, 2, false);
    EXPECT_EQ(store.Entries(), before);
    // A failing disk fails every save alike: one line for all of them.
    for (int save = 0; save < 20; ++save)
        data.SaveDataForAppPause(700 + save, false);
    // One game over and twenty pauses failed, 21 saves in all, yet a single line is logged.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors.back().find("stored record is unchanged"), std::string::npos);

    store.failCommits = false;
    data.SaveDataForGameOver(700, 2, false);
    // The 50 coins were added while commits failed. They stayed in memory and reach the store with
    // the first save that succeeds.
    EXPECT_EQ(store.GetInt("MONEY"), 50);
    // The failed pauses went up to a score of 719, but pauses do not raise the best, so it is the
    // 700 of the game over.
    EXPECT_EQ(store.GetInt("MAXSCORE"), 700);
    data.SaveDataForAppPause(10, false);
    // Recovery adds one line to the earlier failure, and the second successful save adds none.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors.back().find("stored again"), std::string::npos);
}

}  // namespace
