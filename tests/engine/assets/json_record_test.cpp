/*
 * Checks how ReadRecord fills structs from JSON text through their Visit methods, which pair each
 * JSON key with the member it fills. Table holds rows and a row holds weights, so one text
 * exercises nesting, lists and each kind of scalar. A member of the wrong type keeps its default
 * and is logged with its path, while text that is no JSON object gives no record at all. The last
 * test calls JsonDocument directly to bound the length of its error line.
 */
#include "engine/assets/json_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/json_document.h"
#include "tests/support/log_capture.h"

namespace engine::json {
namespace {

using testing_support::LogCapture;
using Level = engine::log::Level;

enum class Mission { None = 0, Position = 1, Mergenum = 2 };

struct Weight {
    int Value = 0;
    int Per = -1;
    template <class V>
    void Visit(V& v) {
        v("Value", Value);
        v("Per", Per);
    }
    // Lets the tests compare whole lists of weights at once.
    friend bool operator==(const Weight&, const Weight&) = default;
};

// Most scalar defaults are neither zero nor empty, so a member that kept its default can be told
// from one that was cleared.
struct Row {
    int Level = 7;
    float Time = 1.5f;
    double Ratio = 0.25;
    bool Locked = true;
    std::string Picture = "default";
    Mission type = Mission::None;
    // A narrow type, to test the range check: -100 fits, 300 does not.
    int8_t Small = 3;
    // The default is not empty, so a loaded list must replace it: [1, 2, 3] gives exactly those
    // three, not 9 followed by them.
    std::vector<int> Values{9};
    std::vector<std::string> Names;
    std::vector<Weight> Weights;
    std::vector<std::vector<int>> Grid;
    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Time", Time);
        v("Ratio", Ratio);
        v("Locked", Locked);
        v("Picture", Picture);
        v("type", type);
        v("Small", Small);
        v("Values", Values);
        v("Names", Names);
        v("Weights", Weights);
        v("Grid", Grid);
    }
};

struct Table {
    // Optional, so that a missing list and an empty one stay different.
    std::optional<std::vector<Row>> Data;
    template <class V>
    void Visit(V& v) {
        v("Data", Data);
    }
};

std::optional<Table> Read(std::string_view text) {
    return ReadRecord<Table>(text, "Json/Test");
}

TEST(JsonRecord, MapsEveryKindOfMember) {
    const auto table = Read(R"({"Data":[{
        "Level": 12, "Time": 30, "Ratio": 0.5, "Locked": false, "Picture": "2,,4",
        "type": 2, "Small": -100, "Values": [1, 2, 3], "Names": ["a", "b"],
        "Weights": [{"Value": 2, "Per": 50}, {"Value": 4}],
        "Grid": [[1], [], [2, 3]]}]})");
    // An ASSERT ends the test here, which keeps the lines below from dereferencing an empty
    // optional.
    ASSERT_TRUE(table && table->Data);
    ASSERT_EQ(table->Data->size(), 1u);
    const Row& row = table->Data->front();
    EXPECT_EQ(row.Level, 12);
    EXPECT_FLOAT_EQ(row.Time, 30.0f);
    EXPECT_DOUBLE_EQ(row.Ratio, 0.5);
    EXPECT_FALSE(row.Locked);
    EXPECT_EQ(row.Picture, "2,,4");
    EXPECT_EQ(row.type, Mission::Mergenum);
    EXPECT_EQ(row.Small, -100);
    EXPECT_EQ(row.Values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(row.Names, (std::vector<std::string>{"a", "b"}));
    // A nested row that lacks a member keeps that member's default.
    EXPECT_EQ(row.Weights, (std::vector<Weight>{{2, 50}, {4, -1}}));
    EXPECT_EQ(row.Grid, (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
}

TEST(JsonRecord, AbsentAndEmptyListsDiffer) {
    const auto empty = Read(R"({"Data":[]})");
    ASSERT_TRUE(empty && empty->Data);
    EXPECT_TRUE(empty->Data->empty());

    // A null counts as absent, just like a missing key.
    for (const char* text : {"{}", R"({"Data":null})", R"({"Other":[{}]})"}) {
        const auto absent = Read(text);
        ASSERT_TRUE(absent) << text;
        EXPECT_FALSE(absent->Data) << text;
    }
}

TEST(JsonRecord, ExtraMembersAreIgnoredAndMissingOnesKeepDefaults) {
    LogCapture log;
    const auto table = Read(R"({"Extra": 1, "Data":[{"Level": 3, "Unknown": {"x": [1]}}, {}]})");
    ASSERT_TRUE(table && table->Data);
    ASSERT_EQ(table->Data->size(), 2u);
    EXPECT_EQ((*table->Data)[0].Level, 3);
    EXPECT_EQ((*table->Data)[0].Picture, "default");
    EXPECT_EQ((*table->Data)[1].Level, 7);
    EXPECT_FLOAT_EQ((*table->Data)[1].Time, 1.5f);
    EXPECT_EQ((*table->Data)[1].Values, std::vector<int>{9});
    // Neither unknown nor missing members are worth a log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonRecord, WrongTypedMembersKeepDefaultsAndAreNamed) {
    struct Case {
        const char* member;
        const char* json;
    };
    // Numbers must fit their member: 10000000000 exceeds a 32-bit int, 300 exceeds the 127 of
    // int8_t, and 18446744073709551615 is 2^64 - 1, which an unchecked cast would turn into -1. A
    // list with one bad element is dropped whole, so [1, "a"] leaves Values at {9}, not {1}.
    const Case cases[] = {
        {"Level", R"("12")"},      {"Level", "2.5"},
        {"Level", "10000000000"},  {"Level", "true"},
        {"Time", R"("fast")"},     {"Ratio", "[]"},
        {"Locked", "1"},           {"Picture", "5"},
        {"type", "1.5"},           {"Small", "300"},
        {"Values", R"([1, "a"])"}, {"Values", "3"},
        {"Names", R"(["a", 2])"},  {"Weights", R"([{"Value": 1}, 2])"},
        {"Grid", "[[1], 2]"},      {"Level", "18446744073709551615"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // The first case becomes {"Data":[{"Picture": "kept", "Level": "12"}]}.
        const std::string text =
            std::string(R"({"Data":[{"Picture": "kept", ")") + c.member + "\": " + c.json + "}]}";
        const auto table = Read(text);
        ASSERT_TRUE(table && table->Data) << text;
        const Row& row = table->Data->front();
        // Comparing with a fresh row also shows that a bad member does not disturb its neighbours.
        const Row defaults;
        EXPECT_EQ(row.Level, defaults.Level) << text;
        EXPECT_FLOAT_EQ(row.Time, defaults.Time) << text;
        EXPECT_DOUBLE_EQ(row.Ratio, defaults.Ratio) << text;
        EXPECT_EQ(row.Locked, defaults.Locked) << text;
        EXPECT_EQ(row.type, defaults.type) << text;
        EXPECT_EQ(row.Small, defaults.Small) << text;
        EXPECT_EQ(row.Values, defaults.Values) << text;
        EXPECT_EQ(row.Names, defaults.Names) << text;
        EXPECT_EQ(row.Weights, defaults.Weights) << text;
        EXPECT_EQ(row.Grid, defaults.Grid) << text;
        // In the Picture case the row holds that key twice, so its final value is not checked,
        // only the warning.
        if (std::string(c.member) != "Picture") {
            EXPECT_EQ(row.Picture, "kept") << text;  // the row's other members still load
        }
        EXPECT_TRUE(log.Has(Level::Warning, std::string("Data[0].") + c.member)) << text;
    }
}

TEST(JsonRecord, NestedRowWithWrongTypedMemberKeepsOnlyThatDefault) {
    LogCapture log;
    const auto table = Read(R"({"Data":[{"Weights":[{"Value": "x", "Per": 5}]}]})");
    ASSERT_TRUE(table && table->Data);
    // The fault stays inside the nested row: Value keeps 0, Per still loads as 5, and the list
    // survives. An element that is no object at all, as in the table above, costs the whole list.
    EXPECT_EQ(table->Data->front().Weights, (std::vector<Weight>{{0, 5}}));
    EXPECT_TRUE(log.Has(Level::Warning, "Data[0].Weights[0].Value"));
}

TEST(JsonRecord, FloatsTakeIntegersAndNegativeNumbersFitSignedMembers) {
    const auto table = Read(R"({"Data":[{"Time": -2, "Ratio": 1e3, "Level": -5}]})");
    ASSERT_TRUE(table && table->Data);
    EXPECT_FLOAT_EQ(table->Data->front().Time, -2.0f);
    EXPECT_DOUBLE_EQ(table->Data->front().Ratio, 1000.0);
    EXPECT_EQ(table->Data->front().Level, -5);
}

TEST(JsonRecord, MalformedTextOrNoObjectGivesNoRecordAndAnError) {
    // Besides broken syntax this covers valid JSON whose top level is an array or a number, text
    // after the object, and bytes that are not UTF-8.
    for (const char* text : {"", R"({"Data":[)", R"({"Data":[{"Level": 1,}]})", "[1, 2]", "42",
                             "{} trailing", "\xff\xfe"}) {
        LogCapture log;
        EXPECT_FALSE(Read(text)) << text;
        EXPECT_TRUE(log.Has(Level::Error, "Json/Test")) << text;
    }
}

// The parser's message quotes what it read last; a damaged value of hundreds of kilobytes
// must not become a line that size at every start.
TEST(JsonDocumentLog, AMalformedTextIsLoggedInOneShortLine) {
    LogCapture log;
    // JSON forbids a raw control character inside a string, so the parser fails only after reading
    // all 650000 letters.
    const std::string damaged = "[\"" + std::string(650000, 'x') + "\x01\"]";
    EXPECT_FALSE(JsonDocument::Parse(damaged, "the stored record").has_value());
    const std::vector<std::string> errors = log.At(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 600u);
    EXPECT_NE(errors[0].find("the stored record"), std::string::npos);
}

}  // namespace
}  // namespace engine::json
