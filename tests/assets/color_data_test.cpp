/*
 * Checks the packaged ColorData table against two fixed lists, the colour fields of a row and the
 * skin keys. The fixture loads the table before each test, and the tests then compare in both
 * directions, so missing and surplus entries are both reported. A colour field or skin added to
 * the table must also be added to the list here.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/assets/table_checks.h"

namespace tumblorax::assets_test {
namespace {

// Every colour field of a ColorData row; the game recolours its labels from these.
const std::set<std::string> kColorFields = {
    "HomeGetMoney",   "HomeLevelBtn", "HomeMoney",      "OverMoney",      "OverCurScore",
    "OverScore",      "OverShare",    "OverLevelBtn",   "OverWatchMoney", "OverGetMoney",
    "GamingCurScore", "GamingScore",  "GamingHitScore", "GamingHit",      "PauseHead",
    "PauseText",      "PauseScore",   "PauseTry",       "PauseContinue",  "GradeText",
    "Loading",        "AchieveText",  "Watch",          "Tips",           "PopContinue",
    "PopNew",         "Continue",     "WatchAdTip",     "WatchAdFree",
};

// Key values expected in the table, matched with their exact letter case.
const std::set<std::string> kSkins = {"DAY",        "NIGHT",      "NEON",  "NOTEBOOK",
                                      "CoolSummer", "OuterSpace", "Wooden"};

class ColorDataTable : public ::testing::Test {
  protected:
    // A fatal failure here makes the test framework skip the test body, so the tests may use
    // Rows() without checking the table's shape again.
    void SetUp() override {
        ASSERT_NO_THROW(table_ = LoadTable("ColorData"));
        ASSERT_TRUE(table_.is_object());
        ASSERT_TRUE(table_.contains("Data"));
        ASSERT_TRUE(table_["Data"].is_array());
        ASSERT_FALSE(table_["Data"].empty());
    }
    const nlohmann::json& Rows() const { return table_["Data"]; }

    nlohmann::json table_;
};

TEST_F(ColorDataTable, RowsHoldExactlyTheColorFieldsAsValidColorTexts) {
    for (const auto& row : Rows()) {
        ASSERT_TRUE(row.is_object());
        // The fallback keeps failure messages readable for a row without a key; the other test is
        // the one that fails on it.
        const std::string key = row.value("Key", std::string("<no Key>"));
        for (const auto& field : kColorFields) {
            // The presence check has to come first: indexing a const JSON object with a missing
            // key is undefined behaviour.
            ASSERT_TRUE(row.contains(field)) << key << " lacks " << field;
            ASSERT_TRUE(row[field].is_string()) << key << "." << field;
            const auto text = row[field].get<std::string>();
            EXPECT_TRUE(IsColorText(text)) << key << "." << field << " = \"" << text << '"';
        }
        // The loop above finds missing fields and this one finds extra ones; together they pin the
        // exact member set.
        for (const auto& [member, value] : row.items()) {
            EXPECT_TRUE(member == "Key" || kColorFields.contains(member))
                << key << " has unknown member " << member << " (the loader would ignore it)";
        }
    }
}

TEST_F(ColorDataTable, EverySkinHasExactlyOneRow) {
    std::map<std::string, int> rowsPerKey;
    for (const auto& row : Rows()) {
        ASSERT_TRUE(row.contains("Key") && row["Key"].is_string());
        ++rowsPerKey[row["Key"].get<std::string>()];
    }
    for (const auto& skin : kSkins) {
        // Indexing the map inserts a zero for an absent skin, so a missing row is reported as 0
        // against 1 and a duplicate as 2 against 1.
        EXPECT_EQ(rowsPerKey[skin], 1) << skin;
    }
    // The zero entries added above are all known skins, so they cannot fail here.
    for (const auto& [key, count] : rowsPerKey) {
        EXPECT_TRUE(kSkins.contains(key)) << "row for unknown skin \"" << key << '"';
    }
}

}  // namespace
}  // namespace tumblorax::assets_test
