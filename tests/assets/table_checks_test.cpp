/*
 * Exercises the text helpers used by the asset tests with small literals: accepted and refused
 * colour forms, placeholder lists, broken braces and ideograph detection.
 */
#include <gtest/gtest.h>

#include "tests/assets/table_checks.h"

namespace tumblorax::assets_test {
namespace {

TEST(TableChecks, ColorTextForms) {
    // Refused forms cover a missing hash sign, lengths between and beyond the accepted ones, and
    // non-hex characters, including a space in a text of otherwise valid length.
    const std::pair<std::string_view, bool> cases[] = {
        {"#FFF", true},        {"#fff8", true},     {"#1a2B3c", true},  {"#00000080", true},
        {"", false},           {"FFFFFF", false},   {"#", false},       {"#12", false},
        {"#12345", false},     {"#1234567", false}, {"#GGGGGG", false}, {"#12 456", false},
        {"#123456789", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(IsColorText(text), valid) << '"' << text << '"';
    }
}

TEST(TableChecks, PlaceholdersInOrder) {
    using List = std::vector<std::string>;
    EXPECT_EQ(Placeholders("no braces"), List{});
    EXPECT_EQ(Placeholders("Get {0} coins"), List{"{0}"});
    EXPECT_EQ(Placeholders("{1} of {0:N0}"), (List{"{1}", "{0:N0}"}));
    EXPECT_EQ(Placeholders("{{literal}} and {0}"), List{"{0}"});
}

TEST(TableChecks, MalformedBracesAreRejected) {
    // In "{{0}" the first two braces form a literal, which leaves the final one stray.
    for (const std::string_view text : {"{0", "0}", "{}", "{x}", "a { b", "{{0}", "{0{1}}"}) {
        EXPECT_FALSE(Placeholders(text).has_value()) << '"' << text << '"';
    }
}

TEST(TableChecks, CjkIdeographs) {
    EXPECT_TRUE(HasCjkIdeograph("加载中"));
    EXPECT_TRUE(HasCjkIdeograph("看视频得{0}金币"));
    // The ellipsis here and the Hangul below are three-byte sequences like the ideographs, so they
    // show that the code point decides, not the length.
    EXPECT_FALSE(HasCjkIdeograph("Loading…"));
    EXPECT_FALSE(HasCjkIdeograph("축하합니다"));
    EXPECT_FALSE(HasCjkIdeograph(""));
}

}  // namespace
}  // namespace tumblorax::assets_test
