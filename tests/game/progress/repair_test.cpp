/*
 * Plants damaged values in the store, starts the managers over it, and checks what the load makes
 * of them. The store must be filled before Start, because loading happens there. The table covers
 * one kind of damage per entry and expects a single error for each, even where a repair also
 * changes the brick count. The later tests mix several bad values, and show that unusual but valid
 * records log nothing.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "tests/game/progress/progress_fixture.h"

namespace {

using RepairTest = GameTest;

// One kind of damage: store writes it before the managers start, and check looks at the loaded
// manager afterwards. The name is printed when the number of errors is wrong.
struct RepairCase {
    const char* name;
    std::function<void(engine::SettingsStore&)> store;
    std::function<void(const GameDataManager&)> check;
};

// Writes a stored board: the brick count and one text per column under the keys "0", "1" and so
// on. The count is written as given, so a caller can make it disagree with the columns.
void Snapshot(engine::SettingsStore& store, int count, std::initializer_list<const char*> columns) {
    store.SetInt("BRICKCOUNT", count);
    int column = 0;
    for (const char* text : columns)
        store.SetString(std::to_string(column++), text);
}

using Columns = std::map<int, std::vector<int>>;

// Each stored value that no writer produces is repaired with exactly one logged error, and the
// game starts.
TEST_F(RepairTest, BadStoredValuesAreRepairedWithOneErrorEach) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const RepairCase cases[] = {
        {"negative brick count", [](auto& s) { s.SetInt("BRICKCOUNT", -3); },
         [](const auto& d) { EXPECT_EQ(d.BrickCount(), 0); }},
        {"NaN descent", [&](auto& s) { s.SetFloat("DOWNVALUE", nan); },
         [](const auto& d) { EXPECT_EQ(d.DownValue(), 0.0f); }},
        {"infinite speed", [&](auto& s) { s.SetFloat("DOWNSPEED", -inf); },
         [](const auto& d) { EXPECT_FLOAT_EQ(d.DownSpeed(), 2.4f); }},
        {"infinite speed, harder mode",
         [&](auto& s) {
             // The mode decides which speed replaces a bad one, so here it is 2.7 and not 2.4.
             s.SetInt("GAMEMODE", 1);
             s.SetFloat("DOWNSPEED", inf);
         },
         [](const auto& d) { EXPECT_FLOAT_EQ(d.DownSpeed(), 2.7f); }},
        {"column text with letters",
         [](auto& s) {
             // One bad piece discards the whole of column 0, including its valid 8 and 2. Column 1
             // keeps its index, and the count drops from 4 to 1 without a second error.
             Snapshot(s, 4, {"8:x:2", "4"});
         },
         [](const auto& d) {
             EXPECT_EQ(d.BricksInfo(), (Columns{{1, {4}}}));
             EXPECT_EQ(d.BrickCount(), 1);
         }},
        {"column text with an empty piece", [](auto& s) { Snapshot(s, 3, {"8::2"}); },
         [](const auto& d) { EXPECT_EQ(d.BrickCount(), 0); }},
        {"column value out of int range", [](auto& s) { Snapshot(s, 1, {"99999999999"}); },
         [](const auto& d) { EXPECT_TRUE(d.BricksInfo().empty()); }},
        {"brick values that are no power of two", [](auto& s) { Snapshot(s, 5, {"8:12:0:-4:1"}); },
         [](const auto& d) {
             // 12, 0, -4 and 1 each become 2 while the 8 stays, so the column keeps its five
             // bricks and the count of 5 still fits.
             EXPECT_EQ(d.BricksInfo(), (Columns{{0, {8, 2, 2, 2, 2}}}));
         }},
        {"column too long for the board",
         [](auto& s) { Snapshot(s, 10, {"2:4:8:16:32:64:128:256:512:1024"}); },
         [](const auto& d) {
             // A column holds at most eight bricks: 512 and 1024 are cut from the end, and the
             // count follows from 10 to 8.
             EXPECT_EQ(d.BricksInfo(), (Columns{{0, {2, 4, 8, 16, 32, 64, 128, 256}}}));
             EXPECT_EQ(d.BrickCount(), 8);
         }},
        {"brick count that does not match the columns", [](auto& s) { Snapshot(s, 7, {"8:4"}); },
         [](const auto& d) { EXPECT_EQ(d.BrickCount(), 2); }},
        {"brick count without columns", [](auto& s) { Snapshot(s, 2, {}); },
         [](const auto& d) {
             EXPECT_EQ(d.BrickCount(), 0);
             EXPECT_TRUE(d.BricksInfo().empty());
         }},
        {"count text with letters",
         [](auto& s) {
             // A board whose count matches its column, so that the count text is the only thing
             // left to log.
             Snapshot(s, 1, {"2"});
             s.SetString("BRICKNUMDIC", "1:a:3:4:5:6:7:8:9:10:11:12:13");
         },
         [](const auto& d) {
             // Counts go by position, for 2, 4, 8 up to 8192. The unreadable second piece gives 0
             // for the value 4, and the pieces after it keep their places.
             EXPECT_EQ(d.BrickNumDic().at(2), 1);
             EXPECT_EQ(d.BrickNumDic().at(4), 0);
             EXPECT_EQ(d.BrickNumDic().at(8192), 13);
         }},
        {"negative count",
         [](auto& s) {
             Snapshot(s, 1, {"2"});
             s.SetString("BRICKNUMDIC", "-1:0:0:0:0:0:0:0:0:0:0:0:0");
         },
         [](const auto& d) { EXPECT_EQ(d.BrickNumDic().at(2), 0); }},
        {"fewer than thirteen counts",
         [](auto& s) {
             Snapshot(s, 1, {"2"});
             s.SetString("BRICKNUMDIC", "5:3");
         },
         [](const auto& d) {
             // The map is filled up to thirteen entries, with 0 for the values the text does not
             // reach.
             EXPECT_EQ(d.BrickNumDic().size(), 13u);
             EXPECT_EQ(d.BrickNumDic().at(4), 3);
             EXPECT_EQ(d.BrickNumDic().at(8), 0);
         }},
        {"more than thirteen counts",
         [](auto& s) {
             Snapshot(s, 1, {"2"});
             s.SetString("BRICKNUMDIC", "1:1:1:1:1:1:1:1:1:1:1:1:1:9");
         },
         [](const auto& d) {
             // The fourteenth number, 9, is dropped and does not replace the 1 of 8192.
             EXPECT_EQ(d.BrickNumDic().size(), 13u);
             EXPECT_EQ(d.BrickNumDic().at(8192), 1);
         }},
        {"ownership list naming no skin", [](auto& s) { s.SetString("UNLOCKSKIN", ":3:x7:NIGHT"); },
         [](const auto& d) {
             // Skins are accepted as a number or as a name, so 3 and NIGHT both count, and only x7
             // is dropped.
             EXPECT_TRUE(d.SkinState(SkinType::NEON));
             EXPECT_TRUE(d.SkinState(SkinType::NIGHT));
             EXPECT_FALSE(d.SkinState(SkinType::Wooden));
         }},
        {"skin in use that is not owned", [](auto& s) { s.SetString("USESKIN", "NEON"); },
         [](const auto& d) { EXPECT_EQ(d.UseSkinType(), SkinType::NOTEBOOK); }},
        {"skin in use that is no skin", [](auto& s) { s.SetString("USESKIN", "Lava"); },
         [](const auto& d) { EXPECT_EQ(d.UseSkinType(), SkinType::NOTEBOOK); }},
    };
    for (const RepairCase& c : cases) {
        // Cases share one store, so leftovers of the previous case would add errors of their own.
        memory.DeleteAll();
        c.store(memory);
        errors.clear();
        const GameDataManager& data = Start();
        EXPECT_EQ(errors.size(), 1u) << c.name;
        c.check(data);
    }
}

TEST_F(RepairTest, SeveralBadValuesGiveOneErrorEachAndAPlayableRecord) {
    // The negative count becomes 0, and the column text beside it adds no fourth error.
    Snapshot(memory, -1, {"8:4"});
    memory.SetFloat("DOWNVALUE", std::numeric_limits<float>::quiet_NaN());
    memory.SetString("UNLOCKSKIN", "garbage");
    GameDataManager& data = Start();
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(data.BrickCount(), 0);

    // The repaired record saves in the ordinary forms.
    data.SaveDataForGameOver(0, 2, true);
    EXPECT_EQ(memory.GetString("UNLOCKSKIN"), ":4");
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(memory.GetFloat("DOWNVALUE", -1), 0.0f);
    errors.clear();
    Start();
    EXPECT_TRUE(errors.empty());
}

TEST_F(RepairTest, ValidSnapshotsLogNothing) {
    // The columns hold 2 + 0 + 7 + 1 = 10 bricks, which matches the count. A brick of -1 is valid
    // although other negative values are repaired, and so is an empty column text.
    Snapshot(memory, 10, {"-1:8192", "", "2:4:8:16:32:64:128", "4096"});
    // All-zero counts beside ten bricks are accepted: the load does not compare the two.
    memory.SetString("BRICKNUMDIC", "0:0:0:0:0:0:0:0:0:0:0:0:0");
    memory.SetString("UNLOCKSKIN", ":1:9");  // a skin a later catalogue may add
    GameDataManager& data = Start();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(data.BrickCount(), 10);
}

}  // namespace
