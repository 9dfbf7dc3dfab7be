// The service's small rules: board periods, tickets and player names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "server/Boards.h"
#include "server/PlayerNames.h"
#include "server/Tickets.h"

namespace board {
namespace {

TEST(Periods, KeysReadBackAndCalendarEdgesHold) {
    // 2027-01-02 is a Saturday in ISO week 53 of 2026; 2021-01-03 a Sunday in week 53 of 2020.
    struct Case {
        const char* kind;
        int64_t unix;
        const char* key;
    };
    // 1609632000 and 1609718400 are midnight UTC of Sunday 3 and Monday 4 January 2021: one day
    // apart, they pin the step from 2020-W53 to 2021-W01. 1709164800 is a leap day.
    const Case cases[] = {
        {"daily", 1798848000, "daily:2027-01-02"}, {"weekly", 1798848000, "weekly:2026-W53"},
        {"weekly", 1609632000, "weekly:2020-W53"}, {"weekly", 1609718400, "weekly:2021-W01"},
        {"daily", 1709164800, "daily:2024-02-29"}, {"all", 1798848000, "all"},
    };
    for (const Case& c : cases) {
        const auto period = CurrentPeriod(c.kind, c.unix);
        // Stops the test here, as the next line dereferences the period.
        ASSERT_TRUE(period.has_value()) << c.key;
        EXPECT_EQ(period->Key(), c.key);
        EXPECT_EQ(ParsePeriod(c.key), period) << c.key;
    }
    // 2027 is no leap year and has only 52 ISO weeks, weeks count from 01, months need two digits,
    // and the kind is matched by case.
    for (const char* bad : {"daily:2027-02-29", "daily:2027-1-02", "weekly:2027-W53",
                            "weekly:2026-W00", "daily:", "monthly:2027-01", "ALL", ""})
        EXPECT_EQ(ParsePeriod(bad), std::nullopt) << bad;
}

TEST(Tickets, ReadOnlyWithTheirKeyAndUnchanged) {
    const Ticket t{"0123456789abcdef0123456789abcdef", 0x3baac737faULL, 1,
                   *ParsePeriod("weekly:2026-W53"), 1798848000};
    const std::string text = SignTicket(t, "key");
    EXPECT_EQ(ReadTicket(text, "key"), t);
    EXPECT_EQ(ReadTicket(text, "other key"), std::nullopt);
    std::string changed = text;
    // Picks a digit that differs from the one in place, so the text is sure to change while its
    // length stays the same.
    changed[40] = changed[40] == '1' ? '2' : '1';  // a digit of the seed
    EXPECT_EQ(ReadTicket(changed, "key"), std::nullopt);
    EXPECT_EQ(ReadTicket("", "key"), std::nullopt);
    EXPECT_EQ(ReadTicket(std::string(300, '.'), "key"), std::nullopt);
}

TEST(PlayerNames, TheFilterTakesPlainNamesInEveryLanguageAndRefusesTheRest) {
    struct Case {
        const char* asked;
        std::optional<std::string> shown;
    };
    // `shown` is the name after trimming, or nullopt for a refusal. Length goes by characters and
    // not bytes: the Chinese name has two characters in six bytes and passes, "a" is too short,
    // and "seventeen letters" is 17 characters long. The last two rows expect a digit in place of
    // a letter, or spaces between letters, not to get a refused word through.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Bo Li  ", "Bo Li"},
        {"\xea\xb9\x80\xeb\xaf\xbc\xec\xa4\x80", "\xea\xb9\x80\xeb\xaf\xbc\xec\xa4\x80"},  // Korean
        {"\xe5\xb0\x8f\xe6\x98\x8e", "\xe5\xb0\x8f\xe6\x98\x8e"},  // Chinese
        {"a", std::nullopt},
        {"seventeen letters", std::nullopt},
        {"two  spaces", std::nullopt},
        {"tab\there", std::nullopt},
        {"<script>", std::nullopt},
        {"\xc0\xaf\xc0\xaf", std::nullopt},  // overlong UTF-8
        {"\xe5\xb0", std::nullopt},          // cut short
        {"Adm1n", std::nullopt},
        {"sh 1 t", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptName(c.asked), c.shown) << c.asked;
}

}  // namespace
}  // namespace board
