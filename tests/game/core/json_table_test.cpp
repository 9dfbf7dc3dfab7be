/*
 * Reads small JSON tables from a temporary folder and checks the typed rows that come back. A test
 * writes a table under Json/, loads it through ReadJson::GetT or tool::getLevelFromJson, and
 * compares the rows or the captured log. Row types describe themselves through Visit, which pairs
 * a JSON key with a field, and DataJsonBase holds them as an optional list. The fixture has to
 * create the folder and install the assets before a table can be read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/data_json_base.h"
#include "game/core/read_json.h"
#include "game/core/tool.h"
#include "tests/game/core/test_context.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using Level = engine::log::Level;

// Element of the Weights list, so that reading and cloning are also tried on a row that holds
// nested records.
struct Pair {
    int Value = 0;
    int Per = 0;
    template <class V>
    void Visit(V& v) {
        v("Value", Value);
        v("Per", Per);
    }
    // Member-wise comparison lets the clone test compare whole lists, nested pairs included, in
    // one check.
    friend bool operator==(const Pair&, const Pair&) = default;
};

struct LevelRow {
    int Level = 0;
    std::string Picture;
    float Time = 0;
    std::vector<Pair> Weights;
    // A plain copy is already deep here, since the string and the vector own their contents. A
    // pointer member would break the independence that the clone test checks.
    LevelRow Clone() const { return *this; }
    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Picture", Picture);
        v("Time", Time);
        v("Weights", Weights);
    }
    friend bool operator==(const LevelRow&, const LevelRow&) = default;
};

// A row type that LevelJson does not hold, used to offer it a foreign row.
struct TextRow {
    std::string Key;
    TextRow Clone() const { return *this; }
    template <class V>
    void Visit(V& v) {
        v("Key", Key);
    }
};

using LevelJson = DataJsonBase<LevelRow>;

class JsonTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep the folders of tests running side by side apart,
        // so one TearDown cannot remove another test's tables.
        root = fs::temp_directory_path() /
               ("tumblorax-tables-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Json");
        app.UseAssets(root);
    }
    void TearDown() override { fs::remove_all(root); }

    void WriteTable(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next read.
        std::ofstream(root / "Json" / (name + ".json"), std::ios::binary) << text;
    }

    fs::path root;
    TestContext app;
};

TEST_F(JsonTableTest, EmptyListLoadsButDoesNotClone) {
    WriteTable("Level", R"({"Data":[]})");
    const auto table = ReadJson::GetT<LevelJson>("Level");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->Data);
    EXPECT_TRUE(table->Data->empty());
    // An empty list is a valid record when loaded, but Clone answers null for it, just as for a
    // table with no list. Callers have to check the result even when the source is not null.
    EXPECT_EQ(table->Clone(), nullptr);
    EXPECT_EQ(LevelJson{}.Clone(), nullptr);  // no list at all
}

TEST_F(JsonTableTest, CloneCopiesEveryRowIndependently) {
    // The second row leaves out Time and Weights and has a key that no field claims; it still has
    // to load as a row.
    WriteTable("Level", R"({"Data":[
        {"Level": 1, "Picture": "2,,4", "Time": 60.5, "Weights": [{"Value": 2, "Per": 10}]},
        {"Level": 2, "Picture": "8", "Extra": "ignored"}]})");
    const auto source = ReadJson::GetT<LevelJson>("Level");
    ASSERT_TRUE(source && source->Data);
    auto clone = source->Clone();
    ASSERT_TRUE(clone && clone->Data);
    EXPECT_EQ(*clone->Data, *source->Data);

    (*clone->Data)[0].Picture = "changed";
    (*clone->Data)[0].Weights.front().Per = 99;
    // After this the clone has one row and the source still two, so the list itself is separate,
    // not just the rows in it.
    clone->Data->pop_back();
    EXPECT_EQ((*source->Data)[0].Picture, "2,,4");
    EXPECT_EQ((*source->Data)[0].Weights.front().Per, 10);
    EXPECT_EQ(source->Data->size(), 2u);
}

TEST_F(JsonTableTest, AddDataTakesOnlyItsOwnRows) {
    LevelJson table;
    table.AddData(TextRow{"LOAD"});
    // Data stays unset after a refused row, rather than becoming an empty list; the first matching
    // row creates it.
    EXPECT_FALSE(table.Data);
    table.AddData(std::string("not a row"));
    EXPECT_FALSE(table.Data);
    table.AddData(LevelRow{3, "2", 1, {}});
    ASSERT_TRUE(table.Data);
    ASSERT_EQ(table.Data->size(), 1u);
    EXPECT_EQ(table.Data->front().Level, 3);
    table.AddData(TextRow{"WATCHTIP"});
    EXPECT_EQ(table.Data->size(), 1u);
}

TEST_F(JsonTableTest, EveryCallReadsTheFileIntoANewRecord) {
    WriteTable("Level", R"({"Data":[{"Level": 1}]})");
    auto first = ReadJson::GetT<LevelJson>("Level");
    ASSERT_TRUE(first && first->Data);
    // Changes the record in memory only. The second read has to give 1 again, not 50, and also see
    // the row added to the file in between.
    first->Data->front().Level = 50;
    WriteTable("Level", R"({"Data":[{"Level": 1}, {"Level": 2}]})");
    auto second = ReadJson::GetT<LevelJson>("Level");
    ASSERT_TRUE(second && second->Data);
    EXPECT_EQ(second->Data->size(), 2u);
    EXPECT_EQ(second->Data->front().Level, 1);
    EXPECT_EQ(app.assets->LoadCounts().texts, 2);
}

TEST_F(JsonTableTest, MissingOrMalformedTableIsNoRecord) {
    LogCapture log;
    EXPECT_EQ(ReadJson::GetT<LevelJson>("LocalizationData3"), nullptr);
    EXPECT_TRUE(log.Has(Level::Warning, "Json/LocalizationData3"));
    // The row object is never closed, so the text cannot be parsed. That is logged as an error,
    // while an absent file is only a warning; both give null.
    WriteTable("ColorData", R"({"Data":[{"Key": "DAY",]})");
    EXPECT_EQ(ReadJson::GetT<LevelJson>("ColorData"), nullptr);
    EXPECT_TRUE(log.Has(Level::Error, "Json/ColorData"));
}

TEST_F(JsonTableTest, LevelByListPosition) {
    WriteTable("Level", R"({"Data":[{"Level": 5, "Picture": "a"}, {"Level": 9, "Picture": "b"}]})");
    // The argument is a zero-based place in the list, not the Level field: 1 picks the second row,
    // whose Level is 9.
    const auto row = tool::getLevelFromJson<LevelRow>(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Level, 9);
    EXPECT_EQ(row->Picture, "b");
    EXPECT_EQ(tool::getLevelFromJson<LevelRow>(0)->Level, 5);
    EXPECT_EQ(app.assets->LoadCounts().texts, 2);  // re-read on every call
}

TEST_F(JsonTableTest, LevelFromMissingFileOrPositionLogsThroughDebugManager) {
    LogCapture log;
    EXPECT_FALSE(tool::getLevelFromJson<LevelRow>(0));
    EXPECT_TRUE(log.Has(Level::Error, "getLevelFromJson get data error"));

    WriteTable("Level", R"({"Data":[{"Level": 5}]})");
    log.Clear();
    EXPECT_FALSE(tool::getLevelFromJson<LevelRow>(1));
    EXPECT_FALSE(tool::getLevelFromJson<LevelRow>(-1));
    // One error for position 1, just past the single row, and one for -1. The log was cleared
    // before, so the earlier missing-file error is not counted.
    EXPECT_EQ(log.At(Level::Error).size(), 2u);

    // This switch is shared by the whole process, so it is set back below before the last check.
    // The same failing call as at the top of the test must now log no error.
    DebugManager::Instance()->DEBUG = false;
    log.Clear();
    fs::remove(root / "Json" / "Level.json");
    EXPECT_FALSE(tool::getLevelFromJson<LevelRow>(0));
    DebugManager::Instance()->DEBUG = true;
    EXPECT_TRUE(log.At(Level::Error).empty());
}

}  // namespace
