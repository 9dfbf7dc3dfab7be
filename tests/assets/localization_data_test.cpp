/*
 * Checks the packaged LocalizationData0 table, whose rows pair a key with an English and a Chinese
 * text. The fixture validates the shape of the rows and copies them into a map by key; the tests
 * read only that map. They check the keys used by code, the script each column is written in, and
 * the agreement of placeholders between the two languages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tests/assets/table_checks.h"

namespace tumblorax::assets_test {
namespace {

// Keys the game's code looks up in sheet 0 without a format argument: their texts are shown
// as stored, so a placeholder or a literal brace would reach the screen.
const std::string kCodeKeys[] = {"LOAD", "WATCHTIP", "SPEEDLEVELUPTIP", "SPEEDLEVELUPTIP2",
                                 "ShareWords"};

// Texts of one table row; the key is held by the map that stores it.
struct Row {
    std::string en;
    std::string zh;
};

class LocalizationSheet0 : public ::testing::Test {
  protected:
    // Structural faults are fatal, since the copying below needs three string members; empty
    // texts, unknown members and duplicate keys are recorded and the scan goes on, so one run can
    // report several.
    void SetUp() override {
        nlohmann::json table;
        ASSERT_NO_THROW(table = LoadTable("LocalizationData0"));
        ASSERT_TRUE(table.is_object());
        ASSERT_TRUE(table.contains("Data"));
        ASSERT_TRUE(table["Data"].is_array());
        ASSERT_FALSE(table["Data"].empty());
        for (const auto& row : table["Data"]) {
            ASSERT_TRUE(row.is_object());
            for (const char* field : {"Key", "En", "Zh"}) {
                ASSERT_TRUE(row.contains(field) && row[field].is_string())
                    << row.dump() << " lacks a text " << field;
                EXPECT_FALSE(row[field].get<std::string>().empty()) << row.dump() << " " << field;
            }
            for (const auto& [member, value] : row.items()) {
                EXPECT_TRUE(member == "Key" || member == "En" || member == "Zh")
                    << row.dump() << " has unknown member " << member;
            }
            const auto key = row["Key"].get<std::string>();
            // emplace leaves an existing entry alone, so for a duplicate key the first row stays
            // and the returned flag is false.
            const bool added =
                rows_.emplace(key, Row{row["En"].get<std::string>(), row["Zh"].get<std::string>()})
                    .second;
            EXPECT_TRUE(added) << "duplicate key " << key;
        }
    }

    std::map<std::string, Row> rows_;
};

TEST_F(LocalizationSheet0, HoldsEveryKeyTheCodeAsksFor) {
    for (const auto& key : kCodeKeys) {
        // Must be fatal, because at() throws for an absent key.
        ASSERT_TRUE(rows_.contains(key)) << key;
        const Row& row = rows_.at(key);
        for (const std::string* text : {&row.en, &row.zh}) {
            EXPECT_EQ(text->find_first_of("{}"), std::string::npos)
                << key << " is shown unformatted: \"" << *text << '"';
        }
    }
}

TEST_F(LocalizationSheet0, EnglishAndChineseColumnsHoldTheirLanguage) {
    for (const auto& [key, row] : rows_) {
        // One ideograph is enough to fail the English text and enough to pass the Chinese one, so
        // Latin words and digits may appear in both columns.
        EXPECT_FALSE(HasCjkIdeograph(row.en)) << key << " En: " << row.en;
        EXPECT_TRUE(HasCjkIdeograph(row.zh)) << key << " Zh: " << row.zh;
    }
}

TEST_F(LocalizationSheet0, PlaceholdersAreWellFormedAndMatchAcrossLanguages) {
    for (const auto& [key, row] : rows_) {
        const auto en = Placeholders(row.en);
        const auto zh = Placeholders(row.zh);
        // Parsing has to succeed before the lists are dereferenced; the first malformed text
        // therefore ends this test.
        ASSERT_TRUE(en.has_value()) << key << " En has a stray brace: " << row.en;
        ASSERT_TRUE(zh.has_value()) << key << " Zh has a stray brace: " << row.zh;
        auto enSorted = *en;
        auto zhSorted = *zh;
        // Word order differs between languages, so the lists are compared sorted: {1} then {0}
        // matches {0} then {1}. Repeats and format parts still count, so {0} does not match
        // {0:N0}.
        std::sort(enSorted.begin(), enSorted.end());
        std::sort(zhSorted.begin(), zhSorted.end());
        EXPECT_EQ(enSorted, zhSorted) << key;
    }
}

}  // namespace
}  // namespace tumblorax::assets_test
